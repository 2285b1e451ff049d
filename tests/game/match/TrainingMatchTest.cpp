// A whole training match, headless and frame by frame: from the main screen's command through the
// match scene and the map to the end of a short round, and back to the main screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/character/bots/Bot.h"
#include "game/match/GameManager.h"
#include "game/match/NetEventDispatcher.h"
#include "game/match/RoomTimer.h"
#include "game/match/StatsSync.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using torvex::test::ClientHarness;
using State = GameManager::GameState;

namespace {

constexpr int kRoundSeconds = 10;

class TrainingMatch : public ::testing::Test {
protected:
    // The match settings are prepared before the first scene loads. The trail is noted at once so
    // that it begins with ShopScene, before any frame has run.
    TrainingMatch() {
        test::PrepareMatchFlow(kRoundSeconds);
        clients.engine().scenes().LoadNow("ShopScene");
        trail.Note();
    }
    // Advances one frame and then records. A state is added only when it differs from the last
    // one, so `states` lists the changes and not the frames; a state entered and left within one
    // frame would not appear.
    void Step() {
        clients.Step();
        trail.Note();
        if (states.empty() || states.back() != GameManager::State()) states.push_back(GameManager::State());
    }
    // Checks before each frame and once after the last, so the condition may come true on the
    // final step.
    template <class F>
    bool StepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool ResultsShown() {
        // The results object may not exist yet, or may exist while hidden. Only an object active
        // together with its parents counts as shown.
        auto* results = engine::GameObject::Find(MainSceneBuilder::kResults);
        return results && results->activeInHierarchy();
    }

    ClientHarness clients{1};
    test::SceneTrail trail;
    std::vector<State> states;
};

}  // namespace

TEST_F(TrainingMatch, RunsFromTheMainScreenCommandToTheRoundsEndAndBackToTheShopScene) {
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
    // The commands show once the version check has failed (it reaches nobody on loopback, on a worker
    // thread, so after some frames); the screen uncovers over the second after the next.
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find("MainCanvas") != nullptr; }, 60 * 600));
    // The uncovering ends two seconds from here; the extra 0.1 keeps the press clear of that edge.
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingNormalButton));

    ASSERT_TRUE(StepUntil([&] { return GameManager::State() == State::Running; }, 60 * 10));
    // The test began with Easy, so Normal can only come from the button's command.
    EXPECT_EQ(*Bot::Difficulty, Bot::GameDifficulty::Normal);
    EXPECT_TRUE(engine::net::Network::offlineMode());
    EXPECT_TRUE(RoomTimer::IsRunning());
    EXPECT_EQ(engine::Object::FindObjectsOfType<NetEventDispatcher>().size(), 1u)
        << "the map's event router is the match's only one once the carried objects have arrived";
    const float runningSince = engine::Time::time();

    // Allows 60 * (10 + 3) = 780 frames, which is thirteen seconds at 60 frames a second.
    ASSERT_TRUE(StepUntil([&] { return ResultsShown(); }, 60 * (kRoundSeconds + 3)));
    const float finishedAfter = engine::Time::time() - runningSince;
    // With a round of 10 seconds the results must show between 8.5 and 11 seconds after Running
    // was first seen.
    EXPECT_GT(finishedAfter, kRoundSeconds - 1.5f) << "the round lasts its configured length";
    EXPECT_LT(finishedAfter, kRoundSeconds + 1.f);
    EXPECT_EQ(GameManager::State(), State::Finished);
    auto* outcome = engine::GameObject::Find(MainSceneBuilder::kOutcomeText);
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->GetComponent<engine::ui::Text>()->text, "DRAW") << "no team scored";
    EXPECT_TRUE(StatsSync::DidPlayerFinishRound(engine::net::Network::localPlayer())) << "\"f\" marks the player";

    ASSERT_TRUE(test::Press(MainSceneBuilder::kMainMenuButton));
    // The match began in a scene of this same name, so the name alone would not prove a return;
    // the trail must also have moved on.
    ASSERT_TRUE(StepUntil([&] { return test::ActiveSceneName() == "ShopScene" && trail.names.size() > 1; }, 60 * 4));

    ASSERT_EQ(trail.names.size(), 4u);
    EXPECT_EQ(trail.names[0], "ShopScene");
    EXPECT_EQ(trail.names[1], "MainScene");
    // Searching backwards from position 0 tests for a prefix, so any map whose name starts with
    // "Map" will do.
    EXPECT_EQ(trail.names[2].rfind("Map", 0), 0u) << trail.names[2];
    EXPECT_EQ(trail.names[3], "ShopScene");
    // Initializing stands at both ends: once before the match and once more after the map is gone.
    const std::vector<State> expected{State::Initializing, State::WaitingForPlayers, State::Running, State::Finished,
                                      State::Initializing};
    EXPECT_EQ(states, expected) << "the driver's destruction with the map sets the state back";
}
