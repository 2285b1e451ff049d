#pragma once
#include "engine/core/Handle.h"
#include "game/foundation/BaseCommandButton.h"
#include "game/hud/GameMenu.h"

namespace torvex {

// A button of the in-match menu: hands its command to the menu on pointer down.
class CommandButton final : public BaseCommandButton<GameMenu::MenuCommand> {
public:
    engine::Handle<GameMenu> _menu;

protected:
    void DispatchCommand(GameMenu::MenuCommand command) override {
        if (GameMenu* menu = _menu.get()) menu->ProcessCommand(command);
    }
};

}  // namespace torvex
