#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/hud/UIView.h"

namespace torvex {

// The view after the local player's death, naming the killer (empty for a bot or a player who left).
class DeathView final : public UIView {
public:
    engine::Handle<engine::ui::Text> _killerNameText;

    void UpdateState(const std::string& killerName) {
        if (engine::ui::Text* text = _killerNameText.get()) text->text = killerName;
    }
};

}  // namespace torvex
