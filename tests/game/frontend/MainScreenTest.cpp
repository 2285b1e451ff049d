// The main screen in "ShopScene": commands, the launch and its failures, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/bots/Bot.h"
#include "game/frontend/MainScreenManager.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"
#include "tests/support/SilentTransport.h"

using namespace torvex;
using engine::net::Network;
using Command = MainScreenManager::Command;

namespace {

using torvex::test::SilentTransport;

// One client on the main screen, its commands shown and the screen uncovered.
class MainScreen : public ::testing::Test {
protected:
    // The comma expression runs the preparation while `prepared` is initialised. Members are
    // initialised in the order of their declaration, so this happens before the harness `h` is
    // built; moving `prepared` below `h` would reverse that.
    MainScreen() : prepared((test::PrepareMatchFlow(10), true)) {
        h.On(0, [] { engine::SceneManager::LoadScene("ShopScene"); });
        // The commands show once the version check has failed (nobody answers on loopback; the result
        // comes from a worker thread some frames later); commands are taken one second after that.
        for (int i = 0; i < 60 * 600 && !engine::GameObject::Find("MainCanvas"); ++i) h.Step();
        // 70 frames are a little more than one second at sixty a second, enough to get past the
        // delay before commands are taken.
        h.Run(70);
        manager = engine::Object::FindObjectOfType<MainScreenManager>();
    }
    // Affects only transports made from now on; a connection that already exists keeps its own, so
    // the caller also disconnects.
    void SilenceTheServer() {
        Network::settings().transportFactory = [] { return std::make_unique<SilentTransport>(); };
    }
    // Frames until the active scene is `name`, at most `maxFrames`; -1 when it never was.
    int FramesUntilScene(const std::string& name, int maxFrames) {
        // Looks before it steps, so a scene that is already active gives 0, and callers test for 0
        // or more.
        for (int i = 0; i <= maxFrames; ++i) {
            if (test::ActiveSceneName() == name) return i;
            h.Step();
        }
        return -1;
    }

    bool prepared;
    test::RoomHarness h{1};
    MainScreenManager* manager = nullptr;
};

}  // namespace

TEST_F(MainScreen, OfTwoCommandsBeforeOnePollOnlyTheLaterIsLaunched) {
    ASSERT_NE(manager, nullptr);
    *Bot::Difficulty = Bot::GameDifficulty::Normal;
    // The difficulty set just before is neither of the two commanded, so Hard below can only come
    // from this launch.
    manager->ProcessCommand(Command::TrainingEasy);
    manager->ProcessCommand(Command::TrainingHard);
    h.Step();
    EXPECT_TRUE(manager->Launching());
    EXPECT_EQ(*Bot::Difficulty, Bot::GameDifficulty::Hard);
    EXPECT_EQ(manager->PopCommand(), Command::None) << "the earlier command was replaced, not queued";
}

TEST_F(MainScreen, ASecondLaunchWhileOneRunsIsIgnored) {
    manager->ProcessCommand(Command::TrainingHard);
    h.Step();
    ASSERT_TRUE(manager->Launching());
    // Started directly, since this is about two launches at once and not about the command that is
    // waiting.
    manager->StartRoutine(manager->JoinBattleCoroutine(Command::TrainingEasy));
    EXPECT_EQ(manager->IgnoredLaunches(), 1);
    EXPECT_EQ(*Bot::Difficulty, Bot::GameDifficulty::Hard) << "the ignored launch set nothing";
    EXPECT_GE(FramesUntilScene("MainScene", 60 * 3), 0) << "the first launch goes on to the match scene";
}

TEST_F(MainScreen, TrainingLoadsTheMatchSceneOfflineAfterTheTwoSecondCover) {
    manager->ProcessCommand(Command::TrainingEasy);
    h.Step();
    // Taken after the step in which the launch began, so the cover is measured from its start.
    const float launched = engine::Time::time();
    ASSERT_GE(FramesUntilScene("MainScene", 60 * 3), 0);
    EXPECT_GE(engine::Time::time() - launched, MainScreenManager::kLaunchCoverSeconds);
    EXPECT_TRUE(Network::offlineMode());
}

TEST_F(MainScreen, TheDebugSwitchSendsEveryLaunchToTheConnectionLostScene) {
    manager->_debugSimulateConnectionFailure = true;
    manager->ProcessCommand(Command::TrainingEasy);
    EXPECT_GE(FramesUntilScene("ConnectionLostScene", 60 * 3), 0);
    EXPECT_FALSE(Network::offlineMode()) << "the debug disconnect also leaves offline mode";
}

TEST_F(MainScreen, ABattleWithoutAConnectionGivesUpAfterTenSecondsOfRealTime) {
    SilenceTheServer();
    // Comes after the silent transport is set, so that any new connection attempt meets a server
    // that never answers.
    Network::Disconnect();
    manager->ProcessCommand(Command::Battle);
    h.Step();
    const float launched = engine::Time::realtimeSinceStartup();
    // 840 frames leave two seconds to spare over the two of the cover and the ten of the wait.
    ASSERT_GE(FramesUntilScene("ConnectionLostScene", 60 * 14), 0);
    const float waited = engine::Time::realtimeSinceStartup() - launched;
    // The wait starts after the cover, so the scene has to change between 12 and 12.1 seconds.
    EXPECT_GE(waited, MainScreenManager::kLaunchCoverSeconds + MainScreenManager::kConnectionWait);
    EXPECT_LE(waited, MainScreenManager::kLaunchCoverSeconds + MainScreenManager::kConnectionWait + 0.1f);
}

TEST_F(MainScreen, ABattleReachesTheMatchSceneThroughTheServer) {
    manager->ProcessCommand(Command::Battle);
    ASSERT_GE(FramesUntilScene("MainScene", 60 * 6), 0);
    // Training reaches the same scene offline, so the scene alone would not prove that a server
    // was involved.
    EXPECT_FALSE(Network::offlineMode());
    EXPECT_TRUE(Network::isConnected());
}
