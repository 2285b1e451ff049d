#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

// The in-match menu: the menu itself, a settings screen and a quit confirmation, run as states fed by
// menu commands. A confirmed quit only leaves a pending game command; the match driver polls it and
// runs its own quit flow.
//
// Each state is a routine stepped once per frame; a transition starts the next state in the same frame
// and ends the current one.
class GameMenu final : public engine::Behaviour {
public:
    enum class MenuCommand : std::int32_t { None = 0, ShowSettings = 1, GoBack = 2, Quit = 3, ShowMenu = 4, Confirm = 5 };
    enum class GameCommand : std::int32_t { None = 0, QuitGame = 1 };

    engine::Handle<engine::GameObject> _menuCanvas;
    engine::Handle<engine::GameObject> _settingsCanvas;
    engine::Handle<engine::GameObject> _confirmationCanvas;

    // One slot: a later command replaces one not yet taken.
    void ProcessCommand(MenuCommand command) { mCurrentCommand = command; }
    MenuCommand PopCommand();
    // The match driver's poll: returns the pending game command and clears it.
    GameCommand PopGameCommand();
    void Hide();
    // Opens the main menu from whatever state runs. Nothing calls it; the menu is opened by the ShowMenu
    // command.
    void OnMenuButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HiddenState();
    engine::Routine MainMenuState();
    engine::Routine SettingsState();
    engine::Routine QuitConfirmationState();
    void ShowOnly(engine::GameObject* shown);

    MenuCommand mCurrentCommand = MenuCommand::None;
    GameCommand mGameCommand = GameCommand::None;
};

}  // namespace torvex
