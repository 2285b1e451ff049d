/*
 * Follows a kill from the bullet to what each client is told about it. Shoot hits a pawn on the
 * shooter's own copy, the total travels to the victim's owner, and the owner's verdict goes out as
 * a Killed event, which the server also caches for late joiners. Listen gathers what the game's
 * events report on one client in a Heard, and ReceivedEvents counts the network events that reach
 * one. Because bullets and verdicts need time to travel, the tests run the room for kDelivery
 * before checking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEvents.h"
#include "game/scenes/MatchAssets.h"
#include "tests/game/character/pawn/DamageRoom.h"

using namespace torvex;
using engine::Vector3;
using test::DamageRoom;
using test::kDelivery;
using test::Kills;
using test::ReceivedEvents;

namespace {

// What the hubs told one client.
struct Heard {
    // Victim first, then killer, with 0 standing for a missing record.
    Kills anyPlayerKilled;
    std::vector<int> killedBy;
    int didKill = 0;
    int assists = 0;
    int headshots = 0;
};

// Subscribes `heard` to client c's hubs; `heard` outlives the room's clients.
void Listen(DamageRoom& r, int c, Heard& heard) {
    // Runs on client c, so the handlers go to that client's events and assets. They hold a
    // reference to the Heard, which tests therefore declare before the room: locals are destroyed
    // in reverse order, so the clients go first.
    r.room().On(c, [&] {
        GameEvents::AnyPlayerKilled->Add(&heard, [&](GameEvents::PlayerRecord victim, GameEvents::PlayerRecord killer) {
            heard.anyPlayerKilled.emplace_back(victim ? victim->id : 0, killer ? killer->id : 0);
        });
        GameEvents::LocalPlayerWasKilledBy->Add(&heard, [&](int killer) { heard.killedBy.push_back(killer); });
        GameEvents::LocalPlayerDidKill->Add(&heard, [&] { ++heard.didKill; });
        engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerFragAssist)->Fired.Add(&heard, [&] { ++heard.assists; });
        engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerHeadShot)->Fired.Add(&heard, [&] { ++heard.headshots; });
    });
}

// The local player of client c hits the pawn with bullets on its own copy of it.
void Shoot(DamageRoom& r, int c, int viewId, int damage, bool headshot = false) {
    r.room().On(c, [&] {
        PawnHealth& health = DamageRoom::Health(viewId);
        // The mark must be set before TakeDamage on the same copy, as it belongs to the hit that
        // follows.
        if (headshot) health.MarkHeadshot();
        health.TakeDamage(damage, r.PlayerId(c), Team::Unassigned, Vector3::zero, Vector3::up,
                          PawnHealth::DamageType::Bullet, std::nullopt);
    });
}

// Looks straight into the server's room for cached Killed events. It gives 0 when the room is not
// found as well.
int CachedDeaths(DamageRoom& r) {
    const auto* room = r.room().server().FindRoom("1.0", "match");
    int n = 0;
    if (room)
        for (const auto& entry : room->cache)
            n += entry.kind == engine::net::server::ServerRoom::CacheEntry::Kind::Event &&
                 entry.code == static_cast<std::uint8_t>(NetEvent::Killed);
    return n;
}

}  // namespace

TEST(PawnKill, TheVictimsOwnerDecidesAndEveryClientHearsKillerAndVictimOnce) {
    Heard heard[4];
    DamageRoom r(4);
    ASSERT_TRUE(r.Start(4));
    std::vector<int> alpha, beta;
    ASSERT_TRUE(r.Sides(alpha, beta, 2));
    const int v = alpha[0], helper = beta[0], killer = beta[1];
    for (int c = 0; c < 4; ++c) Listen(r, c, heard[c]);
    const int victim = r.Spawn(v);
    r.Spawn(helper);
    r.Spawn(killer);
    r.EndSpawnProtection();

    // Neither shooter kills alone: 60 leaves 40, and the second shooter's 40 brings it to 0. The
    // killer is the one whose total completes the 100, not the one who did more damage.
    Shoot(r, helper, victim, 60);
    r.room().Run(kDelivery);
    EXPECT_EQ(r.room().On(v, [&] { return DamageRoom::Health(victim).Health(); }), 40);
    Shoot(r, killer, victim, 40);
    r.room().Run(kDelivery);

    const std::pair<int, int> kill{r.PlayerId(v), r.PlayerId(killer)};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(heard[c].anyPlayerKilled, Kills{kill}) << "client " << c;
        // The verdict must have reached all copies of the pawn, including those of clients that
        // neither shot nor were hit.
        EXPECT_FALSE(r.room().On(c, [&] { return DamageRoom::Health(victim).IsAlive(); })) << "client " << c;
    }
    EXPECT_EQ(heard[killer].didKill, 1);
    EXPECT_EQ(heard[helper].didKill, 0);
    EXPECT_EQ(heard[helper].assists, 1) << "60 of the damage was the helper's";
    EXPECT_EQ(heard[v].killedBy, std::vector<int>{r.PlayerId(killer)});
    EXPECT_EQ(r.room().On(v, [] { return PawnHealth::LastKillerOfLocalPlayer(); }), r.PlayerId(killer));
    EXPECT_EQ(CachedDeaths(r), 1);

    // Late totals on a dead pawn change nothing.
    Shoot(r, helper, victim, 50);
    r.room().Run(kDelivery);
    // The total sent after the death must not announce a second one.
    EXPECT_EQ(heard[v].killedBy.size(), 1u);
}

TEST(PawnKill, ALateJoinerSeesAStillDeadPawnDeadAndNoDeathOnceThePawnIsGone) {
    DamageRoom r(4);
    // Starts two of the four clients; the others join later, one while the dead pawn is there and
    // one after it has gone.
    ASSERT_TRUE(r.Start(2));
    // The two must be on different sides, since a team mate's total would be refused and the pawn
    // would not die.
    ASSERT_NE(r.room().On(0, [] { return TeamSpawning::LocalPlayerTeam(); }),
              r.room().On(1, [] { return TeamSpawning::LocalPlayerTeam(); }));
    const int first = r.Spawn(0);
    r.Spawn(1);
    r.EndSpawnProtection();
    Shoot(r, 1, first, 100);
    r.room().Run(kDelivery);
    ASSERT_FALSE(r.room().On(0, [&] { return DamageRoom::Health(first).IsAlive(); }));

    // Created before the join, so that it also counts the cached events the server replays while
    // the client enters.
    ReceivedEvents early(r.room(), 2, first);
    ASSERT_TRUE(r.Join(2));
    r.room().Run(kDelivery);
    EXPECT_FALSE(r.room().On(2, [&] { return DamageRoom::Health(first).IsAlive(); }));
    EXPECT_EQ(early.Count(NetEvent::Killed), 1);

    r.room().On(0, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
    r.room().Run(kDelivery);
    EXPECT_EQ(CachedDeaths(r), 0) << "removing the pawn takes its death out of the room's cache";

    const int second = r.Spawn(0);
    ReceivedEvents late(r.room(), 3, second);
    ASSERT_TRUE(r.Join(3));
    r.room().Run(kDelivery);
    EXPECT_TRUE(r.room().On(3, [&] { return test::RoundRoom::Body(first) == nullptr; }));
    EXPECT_TRUE(r.room().On(3, [&] { return DamageRoom::Health(second).IsAlive(); }));
    EXPECT_EQ(late.Count(NetEvent::Killed), 0);
}

// With every unreliable message lost, the victim's health shows which totals went reliably.
TEST(PawnKill, BulletTotalsGoReliablyWhenDecisiveOrOverdueAndOneMessagePerFrame) {
    DamageRoom r(2);
    ASSERT_TRUE(r.Start(2));
    const int victim = r.Spawn(1);
    r.Spawn(0);
    r.room().On(1, [&] { DamageRoom::Health(victim).EnableShield(); });
    r.EndSpawnProtection();
    // From here on a total can arrive only if it was sent reliably. Loss is switched on after the
    // spawns and the protection time, which stay undisturbed.
    r.room().network().SetUnreliableLoss(1.0);
    ReceivedEvents received(r.room(), 1, victim);

    // The running total is 72, 100, 110, 120, 120, 150 against a health of 150. The lost 120
    // leaves the owner at 150 - 110 = 40 and does not raise the message count; its resend brings
    // 30, and the final 150 brings 0.
    const struct Step {
        const char* what;
        int pellets;
        int damagePerPellet;
        int framesAfter;
        int health;     // on the owner, shield 150
        int messages;   // TakeDamage events the owner received so far
    } steps[] = {
        {"eight pellets of one frame: one message, the first goes reliably", 8, 9, kDelivery, 78, 1},
        {"reaching 100 is decisive, and nothing is resent while it stands", 1, 28, 60, 50, 2},
        {"110 more than 0.6 s after the last message is reliable", 1, 10, kDelivery, 40, 3},
        {"120 right after goes unreliably and is lost", 1, 10, kDelivery, 40, 3},
        {"0.6 s later the unconfirmed 120 is resent reliably", 0, 0, 40, 30, 4},
        {"150 always goes reliably", 1, 30, kDelivery, 0, 5},
    };
    for (const Step& s : steps) {
        // All pellets of a step are fired before a frame runs, so the late step sends their sum: 8
        // x 9 = 72 in one message, not eight.
        for (int i = 0; i < s.pellets; ++i) Shoot(r, 0, victim, s.damagePerPellet);
        r.room().Run(s.framesAfter);
        EXPECT_EQ(r.room().On(1, [&] { return DamageRoom::Health(victim).Health(); }), s.health) << s.what;
        EXPECT_EQ(received.Count(NetEvent::TakeDamage), s.messages) << s.what;
    }
    EXPECT_FALSE(r.room().On(0, [&] { return DamageRoom::Health(victim).IsAlive(); }));
}

TEST(PawnKill, AKillBySomeoneElseGivesAnAssistFromTwentyDamageAndTheKillerItsHeadshot) {
    Heard heard[4];
    DamageRoom r(4);
    ASSERT_TRUE(r.Start(4));
    std::vector<int> alpha, beta;
    ASSERT_TRUE(r.Sides(alpha, beta, 2));
    for (int c = 0; c < 4; ++c) Listen(r, c, heard[c]);
    // The limit lies between 19 and 20 damage. Each client is the victim at most once, so no case
    // shoots a pawn that has just respawned and is still protected, and each killer kills once, so
    // the kill and headshot counts can be compared directly.
    const struct Case {
        int victim, helper, killer;
        int helperDamage;
        bool headshot;
        int assists;
    } cases[] = {
        {alpha[0], beta[0], beta[1], 19, false, 0},
        {beta[0], alpha[1], alpha[0], 20, true, 1},
        {alpha[1], beta[1], beta[0], 50, false, 1},
    };
    int views[4];
    for (int c = 0; c < 4; ++c) views[c] = r.Spawn(c);   // every attacker needs a living pawn
    r.EndSpawnProtection();

    for (const Case& c : cases) {
        // Assists are compared with their earlier values because a client can be killer in one
        // case and helper in another, as beta[1] is in the first and third.
        const int helperAssists = heard[c.helper].assists, killerAssists = heard[c.killer].assists;
        Shoot(r, c.helper, views[c.victim], c.helperDamage);
        r.room().Run(kDelivery);
        // 100 is enough on its own whatever the helper did, so the kill goes to this client in
        // every case.
        Shoot(r, c.killer, views[c.victim], 100, c.headshot);
        r.room().Run(kDelivery);
        EXPECT_FALSE(r.room().On(c.victim, [&] { return DamageRoom::Health(views[c.victim]).IsAlive(); }));
        EXPECT_EQ(heard[c.helper].assists - helperAssists, c.assists) << c.helperDamage << " damage before the kill";
        EXPECT_EQ(heard[c.killer].didKill, 1) << "client " << c.killer;
        EXPECT_EQ(heard[c.killer].headshots, c.headshot ? 1 : 0) << "client " << c.killer;
        EXPECT_EQ(heard[c.killer].assists, killerAssists) << "the killer's own kill is no assist";

        // The victim is back for the cases where it attacks.
        r.room().On(c.victim, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
        r.room().Run(kDelivery);
        // The new life has a new view id, so the table is updated for later use.
        views[c.victim] = r.Spawn(c.victim);
    }
}
