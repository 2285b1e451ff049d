// The bots' choices of a goal on the navigation mesh, on a small walled corridor with a seeded random
// source.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "game/character/bots/Bot.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "tests/game/character/bots/BotArena.h"

using namespace torvex;
using engine::Vector3;
using torvex::test::BotArena;

namespace {

constexpr float kNear = Bot::kNearPlayerDistance;

using BotGoals = BotArena;

// The normal of the mesh edge at a cover point, pointing into the walkable side.
Vector3 EdgeNormalAt(const Vector3& point) {
    engine::NavMeshHit edge;
    EXPECT_TRUE(engine::NavMesh::FindClosestEdge(point, edge));
    EXPECT_LT(edge.distance, 0.05f) << "a cover point lies on an edge of the mesh";
    return edge.normal;
}

TEST_F(BotGoals, AHitBotTakesCoverAtAnEdgeFacingAwayFromThePlayer) {
    *Bot::Difficulty = Bot::GameDifficulty::Hard;
    SpawnPlayer();
    Bot& bot = SpawnBot(kBehindWall);
    clients.Step();   // the first decision
    auto* health = bot.GetComponent<PawnHealth>();
    // Hit before each of several decisions: a try that finds no edge facing away keeps the goal, any
    // new goal is such an edge.
    int covers = 0;
    for (int hit = 0; hit < 6; ++hit) {
        const float last = bot.LastDecisionTime();
        const Vector3 goal = bot.Agent()->destination();
        health->BotHealth -= 10;
        for (int i = 0; i < 4 * 60 && bot.LastDecisionTime() == last; ++i) {
            bot.Agent()->SetIsStopped(true);   // judged from one place
            clients.Step();
        }
        ASSERT_GT(bot.LastDecisionTime(), last);
        const Vector3 cover = bot.Agent()->destination();
        if (HorizontalDistance(cover, goal) < 0.01f) continue;
        ++covers;
        const Vector3 toPlayer = (kPlayerAt - bot.transform().position()).normalized();
        EXPECT_LT(Vector3::Dot(EdgeNormalAt(cover), toPlayer), Bot::kCoverFacing) << "hit " << hit;
        EXPECT_FALSE(bot.Agent()->updateRotation()) << "the bot keeps facing the player while it runs for cover";
    }
    EXPECT_GE(covers, 2);
}

TEST_F(BotGoals, NoFourthBotFollowsWhileThreeHeadForThePlayer) {
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
    PawnMovement& player = SpawnPlayer();
    Bot* near[3] = {&SpawnBot(kBehindWall + Vector3(0.f, 0.f, -3.f)), &SpawnBot(kBehindWall),
                    &SpawnBot(kBehindWall + Vector3(0.f, 0.f, 3.f))};
    Bot& far = SpawnBot(kFarEast);
    auto holdNearBots = [&](int count) {
        for (int i = 0; i < count; ++i) Bot::SafeSetDestination(*near[i]->Agent(), near[i]->transform().position());
    };
    // Unseen for well over 3 s, the far bot would follow at every decision; it may only wander.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        holdNearBots(3);
        far.Agent()->SetIsStopped(true);   // so that its random goals stay far from the player
        clients.Step();
        ASSERT_GT(HorizontalDistance(far.Agent()->destination(), player.Position()), kNear)
            << "frame " << frame << ": the fourth bot headed for the player";
    }
    // With one of the three gone elsewhere, the far bot follows at one of its next decisions.
    Bot::SafeSetDestination(*near[2]->Agent(), kFarEast + Vector3(0.f, 0.f, 5.f));
    bool followed = false;
    for (int frame = 0; frame < 8 * 60 && !followed; ++frame) {
        holdNearBots(2);
        far.Agent()->SetIsStopped(true);
        clients.Step();
        followed = HorizontalDistance(far.Agent()->destination(), player.Position()) <= Bot::kFollowRadius + 0.5f;
    }
    EXPECT_TRUE(followed);
}

TEST_F(BotGoals, NoBotFollowsForThreeSecondsAfterThePlayerSpawns) {
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
    Bot& bot = SpawnBot(kFarEast);
    // Stopped where it stands, so that its random goals stay far from the player.
    auto runStopped = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            bot.Agent()->SetIsStopped(true);
            clients.Step();
        }
    };
    runStopped(5.f);   // no local pawn: the bot wanders
    PawnMovement& player = SpawnPlayer();
    const float spawned = engine::Time::time();
    float followedAt = -1.f;
    for (int frame = 0; frame < 10 * 60 && followedAt < 0.f; ++frame) {
        bot.Agent()->SetIsStopped(true);
        clients.Step();
        if (HorizontalDistance(bot.Agent()->destination(), player.Position()) <= kNear)
            followedAt = engine::Time::time() - spawned;
    }
    ASSERT_GT(followedAt, 0.f) << "the bot follows once the player has been out of its sight for 3 s";
    EXPECT_GT(followedAt, Bot::kFollowAfterUnseen);

    // The same after a respawn later on.
    RemovePlayer();
    runStopped(4.f);
    SpawnPlayer();
    const float respawned = engine::Time::time();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        bot.Agent()->SetIsStopped(true);
        clients.Step();
        if (engine::Time::time() - respawned > Bot::kFollowAfterUnseen) break;
        const float d = HorizontalDistance(bot.Agent()->destination(), player.Position());
        // A goal set before the respawn may still lie near; a new one must not.
        if (bot.LastDecisionTime() > respawned) {
            ASSERT_GT(d, kNear) << "a decision " << bot.LastDecisionTime() - respawned << " s after the respawn followed";
        }
    }
}

TEST_F(BotGoals, AnEmptyClipSendsTheBotToCoverAndPutsItsNextDecisionOffByOneWait) {
    *Bot::Difficulty = Bot::GameDifficulty::Hard;
    PawnMovement& player = SpawnPlayer();
    Bot& bot = SpawnBot(kInSight, true);
    HitscanWeapon* weapon = bot.Weapon();
    ASSERT_NE(weapon, nullptr);
    clients.Step();
    // Decisions come one wait (2.4 to 3.3 s) apart.
    float before = bot.LastDecisionTime();
    int frames = 0;
    while (!bot.SkipsNextDecision() && frames++ < 60 * 60) {
        const float last = bot.LastDecisionTime();
        clients.Step();
        if (bot.LastDecisionTime() != last) {
            ASSERT_GE(bot.LastDecisionTime() - last, 2.4f - 1e-3f);
            ASSERT_LE(bot.LastDecisionTime() - last, 3.3f + 0.02f);
            before = bot.LastDecisionTime();
        }
    }
    ASSERT_TRUE(bot.SkipsNextDecision()) << "the clip ran dry within a minute of fire";
    const Vector3 toPlayer = (kPlayerAt - bot.transform().position()).normalized();
    EXPECT_LT(Vector3::Dot(EdgeNormalAt(bot.Agent()->destination()), toPlayer), Bot::kCoverFacing)
        << "the bot runs for cover at once";
    // Out of its sight from now on, so that no second empty clip comes.
    player.ForcePosition(kBehindWall + Vector3(3.f, 0.05f, 8.f));
    for (int i = 0; i < 8 * 60 && bot.LastDecisionTime() == before; ++i) clients.Step();
    const float gap = bot.LastDecisionTime() - before;
    EXPECT_GE(gap, 2.f * 2.4f - 1e-3f) << "one wait more than usual";
    EXPECT_LE(gap, 2.f * 3.3f + 0.02f);
}

TEST_F(BotGoals, ABotDiesStopsAndGoesThreeSecondsLater) {
    SpawnPlayer();
    Bot& bot = SpawnBot(kBehindWall);
    clients.RunFor(PawnHealth::kSpawnProtectionSeconds + 0.1f);
    engine::Handle<engine::GameObject> body(&bot.gameObject());
    auto* health = bot.GetComponent<PawnHealth>();
    ASSERT_TRUE(health->CanTakeDamage(Team::Alpha));
    health->TakeDamage(PawnHealth::kMaxDamageTotal, engine::net::Network::localPlayerId(), Team::Alpha,
                       bot.transform().position(), Vector3::up, PawnHealth::DamageType::Bullet, std::nullopt);
    clients.Run(2);   // the total goes out in the late step; the bot notices in its next step
    ASSERT_FALSE(health->IsAlive());
    EXPECT_FALSE(bot.Agent()->enabled());
    const Vector3 at = bot.transform().position();
    EXPECT_EQ(*Bot::Count, 1) << "a dead bot counts until its object goes";
    clients.RunFor(2.9f);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->transform().position(), at);
    clients.RunFor(0.2f);
    EXPECT_FALSE(body);
    EXPECT_EQ(*Bot::Count, 0);
}

}  // namespace
