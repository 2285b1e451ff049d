/*
 * Opens the app page rather than the web page, and does nothing without a store asset.
 */
#include "game/frontend/RateButton.h"

#include "engine/share/ShareBackend.h"
#include "game/frontend/StoreLinks.h"

namespace torvex {

void RateButton::RateApp() {
    if (const StoreLinks* store = _store.get()) engine::ShareBackend::Current().OpenUrl(store->AppPage());
}

}  // namespace torvex
