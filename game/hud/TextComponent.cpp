/*
 * Runs the base wake-up, then caches the text for Text().
 */
#include "game/hud/TextComponent.h"

#include "engine/ui/Text.h"

namespace torvex {

void TextComponent::Awake() {
    UIComponent::Awake();
    mText = GetComponentInChildren<engine::ui::Text>();
}

}  // namespace torvex
