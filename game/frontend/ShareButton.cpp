/*
 * Puts the link into the message and passes it on to the share sheet.
 */
#include "game/frontend/ShareButton.h"

#include <string>

#include "game/frontend/NativeShare.h"
#include "game/frontend/StoreLinks.h"

namespace torvex {

void ShareButton::OnClick() {
    const StoreLinks* store = _store.get();
    if (!store) return;
    std::string body = kBody;
    // kBody must keep its placeholder: without it find returns npos and replace throws.
    body.replace(body.find("{0}"), 3, store->WebPage());
    NativeShare::ShareText(kSubject, body);
}

}  // namespace torvex
