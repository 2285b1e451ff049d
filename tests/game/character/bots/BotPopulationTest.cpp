// How many bots a match has: five in a training match reached from the main screen, a killed one
// replaced 3 to 4 s after its death, none online.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/bots/Bot.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/TeamScore.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using State = GameManager::GameState;

namespace {

// Searches the scene anew on each call, so a pointer from an earlier list may belong to a bot that
// has since been destroyed.
std::vector<Bot*> Bots() { return engine::Object::FindObjectsOfType<Bot>(); }

class TrainingBots : public ::testing::Test {
protected:
    // The member clients is built before this body runs, although it is declared last, so the
    // harness already exists when the match flow is prepared and the shop scene loaded.
    TrainingBots() {
        test::PrepareMatchFlow(120);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    // From the main screen's TRAINING command to the map with its bots.
    void StartTraining(const char* button) {
        // The later arguments are caps in frames. Each wait ends as soon as its condition holds,
        // and reaching Running is what tells the tests that the map is in play.
        ASSERT_TRUE(clients.RunUntil([&] { return engine::GameObject::Find("MainCanvas") != nullptr; }, 60 * 600));
        clients.RunFor(2.1f);
        ASSERT_TRUE(test::Press(button));
        ASSERT_TRUE(clients.RunUntil([&] { return GameManager::State() == State::Running; }, 60 * 10));
    }

    test::ClientHarness clients{1};
};

TEST_F(TrainingBots, FiveBotsAndAKilledOneIsReplacedThreeToFourSecondsAfterItsDeath) {
    StartTraining(ShopSceneBuilder::kTrainingHardButton);
    // The bots need not all be there when the round starts running, so the test allows 120 frames
    // for the fifth to arrive.
    ASSERT_TRUE(clients.RunUntil([&] { return Bots().size() == 5u; }, 60 * 2));
    EXPECT_EQ(*Bot::Count, 5);
    EXPECT_EQ(test::ActiveSceneName().rfind("Map", 0), 0u);
    // A bot has a network view even offline. The view must be marked as a bot and not as the local
    // player's own, otherwise code that asks for isMine would treat the bot as the player.
    for (Bot* bot : Bots()) {
        EXPECT_TRUE(bot->View && bot->View->isBot);
        EXPECT_FALSE(bot->View->isMine);
        EXPECT_GT(bot->GetShotDuration(), 0.f) << "fires no faster than its weapon's first-person clip";
        EXPECT_EQ(bot->gameObject().transform().parent()->gameObject().tag(), PawnController::kPawnParentTag);
    }

    // Waits out the spawn protection with 0.1 s to spare, because the hit below is expected to
    // kill at once.
    clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) + 0.1f);
    Bot* victim = nullptr;
    for (Bot* bot : Bots())
        if (!bot->IsKilled()) victim = bot;
    ASSERT_NE(victim, nullptr);
    // The bots known before the kill. Later lists are compared with this set by address only, so
    // the victim's entry is never dereferenced after its object is gone.
    std::set<Bot*> before;
    for (Bot* bot : Bots()) before.insert(bot);
    auto* health = victim->GetComponent<PawnHealth>();
    health->TakeDamage(PawnHealth::kMaxDamageTotal, engine::net::Network::localPlayerId(), Team::Alpha,
                       victim->transform().position(), engine::Vector3::up, PawnHealth::DamageType::Bullet, std::nullopt);
    clients.Step();   // the fatal total goes out in the late step
    ASSERT_FALSE(health->IsAlive());
    // Taken after the step in which the death shows, so the delay is counted from the same frame
    // in which IsAlive turned false.
    const float died = engine::Time::time();

    // A negative value means no newcomer yet. If none appears within 360 frames it stays at -1 and
    // the lower bound below fails.
    float replacedAfter = -1.f;
    for (int frame = 0; frame < 6 * 60 && replacedAfter < 0.f; ++frame) {
        clients.Step();
        const auto now = Bots();
        // The killed bot still counts until its object is destroyed, so a replacement that came
        // before then would make six.
        ASSERT_LE(now.size(), 5u) << "frame " << frame;
        for (Bot* bot : now)
            if (!before.count(bot)) replacedAfter = engine::Time::time() - died;
    }
    EXPECT_GE(replacedAfter, Bot::kDestroyDelay);
    // The replacement may come up to a second after the body goes, and 0.05 s allows for whole
    // frames. With a destroy delay of 3 s, anything from 3 to 4.05 s passes.
    EXPECT_LE(replacedAfter, Bot::kDestroyDelay + 1.f + 0.05f);
    // Runs on for another 3 s to show that one death does not bring a second newcomer.
    clients.RunFor(3.f);
    EXPECT_LE(Bots().size(), 5u);
}

TEST_F(TrainingBots, CountReadsZeroOnceTheMapIsUnloaded) {
    StartTraining(ShopSceneBuilder::kTrainingEasyButton);
    ASSERT_TRUE(clients.RunUntil([&] { return *Bot::Count == 5; }, 60 * 2));
    // Count is reached through the class and not through a scene object, so it has to fall as the
    // bots go with their map. A count left at 5 would carry over into the next match.
    clients.engine().scenes().LoadNow("ShopScene");
    clients.Step();
    EXPECT_EQ(*Bot::Count, 0);
    EXPECT_TRUE(Bots().empty());
}

TEST_F(TrainingBots, AnIdlePlayerFallsToHardBotsAndTheScoresSaySo) {
    StartTraining(ShopSceneBuilder::kTrainingHardButton);
    int lives = 0;
    bool wasAlive = false;
    // The player presses SPAWN whenever the view shows and does nothing else.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // The result of the press is ignored on purpose: if it does not take effect, the view is
        // still showing in the next frame and the button is pressed again.
        if (SpawnView::IsShowing()) test::Press(MainSceneBuilder::kSpawnButton);
        clients.Step();
        const bool alive = PawnMovement::Local() && !PawnMovement::Local()->IsKilled();
        // Counts changes from dead to alive, not living frames: dead, alive, alive, dead, alive
        // gives two lives. Local() may be null between lives, hence the check before IsKilled.
        if (alive && !wasAlive) ++lives;
        wasAlive = alive;
    }
    ASSERT_GE(lives, 1);
    EXPECT_GE(TeamScore::GetTeamScore(Team::Beta), 1) << "every death of the player is a point of the bots' team";
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Alpha), 0);
    // A kill by a bot is recorded under one id shared by the bots, not under a player's id.
    EXPECT_EQ(PawnHealth::LastKillerOfLocalPlayer(), PawnHealth::kBotsAttackerId);
}

// Two clients in one room of the in-process server, each through the match scene to a running round.
TEST(OnlineBots, AnOnlineMatchHasNone) {
    test::PrepareMatchFlow(60);
    test::RoomHarness h(2);
    auto stateOf = [&](int i) { return h.On(i, [] { return GameManager::State(); }); };
    h.On(0, [] { engine::SceneManager::LoadScene("MainScene"); });
    // The first client must be alone in its room and waiting before the second loads the scene, so
    // that the second finds a room to join.
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0) && stateOf(0) == State::WaitingForPlayers; }, 60 * 20));
    h.On(1, [] { engine::SceneManager::LoadScene("MainScene"); });
    ASSERT_TRUE(h.RunUntil([&] { return stateOf(0) == State::Running && stateOf(1) == State::Running; }, 60 * 20));
    // The condition is never true, so this simply runs 180 frames of the live round, time enough
    // for the bots that a training match would have by then.
    h.RunUntil([] { return false; }, 60 * 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(h.On(i, [] { return *Bot::Count; }), 0) << "client " << i;
        EXPECT_TRUE(h.On(i, [] { return Bots().empty(); })) << "client " << i;
        EXPECT_FALSE(h.On(i, [] { return engine::net::Network::offlineMode(); }));
    }
}

}  // namespace
