/*
 * Forwards the message to the current share backend under the fixed sheet title.
 */
#include "game/frontend/NativeShare.h"

#include "engine/share/ShareBackend.h"

namespace torvex {

void NativeShare::ShareText(const std::string& subject, const std::string& body) {
    engine::ShareBackend::Current().ShareText(kSheetTitle, subject, body);
}

}  // namespace torvex
