/*
 * Runs the menu as a chain of routines in which each state shows its canvas, waits, then starts
 * its successor and returns. Commands come in through the single slot mCurrentCommand, and a
 * confirmed quit goes out through mGameCommand, where it waits until it is popped or cleared.
 */
#include "game/hud/GameMenu.h"

#include <utility>

namespace torvex {

// Taking a command empties the slot, so it acts at most once. A command the polling state does not
// handle is lost: Confirm sent while the main menu shows does nothing later.
GameMenu::MenuCommand GameMenu::PopCommand() { return std::exchange(mCurrentCommand, MenuCommand::None); }
GameMenu::GameCommand GameMenu::PopGameCommand() { return std::exchange(mGameCommand, GameCommand::None); }

void GameMenu::Hide() {
    mGameCommand = GameCommand::None;
    ShowOnly(nullptr);
}

// Ends the running state first: two states taking commands from the one slot would each act on them.
void GameMenu::OnMenuButtonClick() {
    StopAllRoutines();
    StartRoutine(MainMenuState());
}

// A null argument hides all three canvases, since a live canvas never equals null. A state whose
// own canvas is unset therefore hides the others too.
void GameMenu::ShowOnly(engine::GameObject* shown) {
    for (const auto* canvas : {&_menuCanvas, &_settingsCanvas, &_confirmationCanvas})
        if (engine::GameObject* go = canvas->get()) go->SetActive(go == shown);
}

void GameMenu::OnEnable() {
    mGameCommand = GameCommand::None;
    StartRoutine(HiddenState());
}

void GameMenu::OnDisable() {
    StopAllRoutines();
    // Also drops a confirmed quit that has not been polled yet, so it does not outlast the menu
    // being disabled.
    Hide();
}

engine::Routine GameMenu::HiddenState() {
    Hide();
    while (true) {
        if (PopCommand() == MenuCommand::ShowMenu) {
            StartRoutine(MainMenuState());
            co_return;
        }
        co_await engine::Wait::Frame();
    }
}

engine::Routine GameMenu::MainMenuState() {
    ShowOnly(_menuCanvas.get());
    while (true) {
        switch (PopCommand()) {
            case MenuCommand::ShowSettings: StartRoutine(SettingsState()); co_return;
            case MenuCommand::Quit: StartRoutine(QuitConfirmationState()); co_return;
            case MenuCommand::GoBack: StartRoutine(HiddenState()); co_return;
            default: break;
        }
        co_await engine::Wait::Frame();
    }
}

// Takes no commands: it ends once the settings canvas is no longer active, whoever switched it
// off. A command sent meanwhile stays in the slot for HiddenState's first step, which opens the
// menu on ShowMenu and discards anything else.
engine::Routine GameMenu::SettingsState() {
    ShowOnly(_settingsCanvas.get());
    while (true) {
        const engine::GameObject* canvas = _settingsCanvas.get();
        if (!canvas || !canvas->activeInHierarchy()) {
            StartRoutine(HiddenState());
            co_return;
        }
        co_await engine::Wait::Frame();
    }
}

engine::Routine GameMenu::QuitConfirmationState() {
    ShowOnly(_confirmationCanvas.get());
    while (true) {
        switch (PopCommand()) {
            // The confirmation stays shown; disabling the menu ends this routine-less state.
            case MenuCommand::Confirm: mGameCommand = GameCommand::QuitGame; co_return;
            case MenuCommand::GoBack: StartRoutine(MainMenuState()); co_return;
            default: break;
        }
        co_await engine::Wait::Frame();
    }
}

}  // namespace torvex
