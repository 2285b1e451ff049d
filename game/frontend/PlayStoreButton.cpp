/*
 * Passes the web page's address to the share backend, or does nothing without a store asset.
 */
#include "game/frontend/PlayStoreButton.h"

#include "engine/share/ShareBackend.h"
#include "game/frontend/StoreLinks.h"

namespace torvex {

void PlayStoreButton::OnClick() {
    if (const StoreLinks* store = _store.get()) engine::ShareBackend::Current().OpenUrl(store->WebPage());
}

}  // namespace torvex
