// The in-match menu's states, its pending quit, and the offline pause of the screens that carry it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/hud/GameMenu.h"
#include "game/hud/HideGameObjectOnClick.h"
#include "game/hud/PauseInSingleplayer.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using Command = GameMenu::MenuCommand;

namespace {

// A menu with its three screens, enabled as the match driver enables it in the running phase.
class Menu : public ::testing::Test {
protected:
    Menu() {
        auto& root = GameObject::Create("MatchCanvas");
        menuScreen = &GameObject::Create("Menu");
        settingsScreen = &GameObject::Create("Settings");
        confirmationScreen = &GameObject::Create("Confirmation");
        menu = &root.AddComponent<GameMenu>();
        menu->SetEnabled(false);
        menu->_menuCanvas = menuScreen;
        menu->_settingsCanvas = settingsScreen;
        menu->_confirmationCanvas = confirmationScreen;
        menu->SetEnabled(true);
    }
    // The state routines take a command in the routine step of the next frame.
    void Give(Command command) {
        menu->ProcessCommand(command);
        clients.Step();
    }
    // Which screen shows: 'M'enu, 'S'ettings, 'C'onfirmation, '-' none, '?' more than one.
    char Showing() const {
        const int count = menuScreen->activeSelf() + settingsScreen->activeSelf() + confirmationScreen->activeSelf();
        if (count == 0) return '-';
        if (count > 1) return '?';
        return menuScreen->activeSelf() ? 'M' : settingsScreen->activeSelf() ? 'S' : 'C';
    }

    test::ClientHarness clients{1};
    GameMenu* menu = nullptr;
    GameObject* menuScreen = nullptr;
    GameObject* settingsScreen = nullptr;
    GameObject* confirmationScreen = nullptr;
};

TEST_F(Menu, WalksItsStatesByCommands) {
    struct Case {
        Command command;
        char showing;
    };
    // Dropped commands leave the state as it is: GoBack and Confirm while hidden, Confirm on the menu.
    const Case walk[] = {{Command::GoBack, '-'},  {Command::Confirm, '-'}, {Command::ShowMenu, 'M'},
                         {Command::Confirm, 'M'}, {Command::Quit, 'C'},    {Command::GoBack, 'M'},
                         {Command::GoBack, '-'},  {Command::ShowMenu, 'M'}, {Command::ShowSettings, 'S'}};
    EXPECT_EQ(Showing(), '-');
    for (const Case& step : walk) {
        Give(step.command);
        EXPECT_EQ(Showing(), step.showing) << "after command " << static_cast<int>(step.command);
    }
    EXPECT_EQ(menu->PopGameCommand(), GameMenu::GameCommand::None);
}

TEST_F(Menu, TakesOnlyTheLaterOfTwoCommandsInOneFrame) {
    menu->ProcessCommand(Command::ShowMenu);
    menu->ProcessCommand(Command::GoBack);
    clients.Step();
    EXPECT_EQ(Showing(), '-');
}

TEST_F(Menu, ACommandGivenDuringTheSettingsWaitsUntilTheyClose) {
    Give(Command::ShowMenu);
    Give(Command::ShowSettings);
    for (const Command waiting : {Command::ShowMenu, Command::Quit}) {
        menu->ProcessCommand(waiting);
        clients.Run(3);
        EXPECT_EQ(Showing(), 'S') << "the settings take no command";
        settingsScreen->SetActive(false);   // their back button
        clients.Step();
        // The hidden state takes the waiting command at once; only ShowMenu opens the menu again.
        EXPECT_EQ(Showing(), waiting == Command::ShowMenu ? 'M' : '-');
        if (waiting == Command::ShowMenu) Give(Command::ShowSettings);
    }
}

TEST_F(Menu, AConfirmedQuitWaitsForTheDriversPollAndDisablingClearsIt) {
    for (const bool pollFirst : {true, false}) {
        Give(Command::ShowMenu);
        Give(Command::Quit);
        Give(Command::Confirm);
        EXPECT_EQ(Showing(), 'C') << "the confirmation stays shown";
        clients.Run(3);
        if (pollFirst) {
            EXPECT_EQ(menu->PopGameCommand(), GameMenu::GameCommand::QuitGame);
            EXPECT_EQ(menu->PopGameCommand(), GameMenu::GameCommand::None) << "taken once";
        } else {
            menu->SetEnabled(false);   // the driver's clean-up
            EXPECT_EQ(menu->PopGameCommand(), GameMenu::GameCommand::None);
            EXPECT_EQ(Showing(), '-');
        }
        menu->SetEnabled(false);
        menu->SetEnabled(true);
    }
}

TEST_F(Menu, OpeningTheMenuDirectlyLeavesOneStateTakingCommands) {
    Give(Command::ShowMenu);
    Give(Command::Quit);
    menu->OnMenuButtonClick();
    EXPECT_EQ(Showing(), 'M');
    // One GoBack hides the menu; a second state still running would have taken it on the confirmation.
    Give(Command::GoBack);
    clients.Run(2);
    EXPECT_EQ(Showing(), '-');
}

TEST(PauseInSingleplayer, PausesOfflineWhileAnyPausingScreenShowsAndNeverOnline) {
    for (const bool offline : {true, false}) {
        test::ClientHarness clients{1};
        engine::net::Network::SetOfflineMode(offline);
        const float paused = offline ? PauseInSingleplayer::kPausedTimeScale : 1.f;
        auto& first = GameObject::Create("First");
        auto& second = GameObject::Create("Second");
        first.AddComponent<PauseInSingleplayer>();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), paused);
        second.AddComponent<PauseInSingleplayer>();
        first.SetActive(false);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), paused) << "one pausing screen still shows";
        second.SetActive(false);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(PauseInSingleplayer::Count(), 0);
    }
}

TEST(HideGameObjectOnClick, HidesItsObjectOnPointerDown) {
    test::ClientHarness clients{1};
    auto& target = GameObject::Create("Panel");
    auto& button = GameObject::Create("Close").AddComponent<HideGameObjectOnClick>();
    button._gameObjectToHide = &target;
    EXPECT_TRUE(target.activeSelf()) << "an ordinary client does not press it when it is enabled";
    button.OnPointerDown({});
    EXPECT_FALSE(target.activeSelf());
}

}  // namespace
