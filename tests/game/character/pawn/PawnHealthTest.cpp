/*
 * Checks how a pawn loses health, dies and is protected after spawning, in two settings. The
 * PawnHealthOwner and PawnHealthSpawn tests run several clients in a DamageRoom: a client raises
 * an event, the room runs for kDelivery, and the result is read inside room().On, because each
 * client has its own copy of the pawn and its own counters. The OfflinePawns fixture has a single
 * client in an offline room and calls the damage methods directly. In both settings protection
 * must run out before damage counts, so the damage tests wait for that between spawning and
 * hurting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/Network.h"
#include "game/character/pawn/InvincibilityParticles.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/GameLayers.h"
#include "game/match/TeamScore.h"
#include "game/scenes/MatchAssets.h"
#include "tests/game/character/pawn/DamageRoom.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;
using engine::net::PropertyArray;
using test::DamageRoom;
using test::kDelivery;
using test::Kills;

namespace {

using DamageType = PawnHealth::DamageType;

// Builds the content of a TakeDamage event: a 32-bit view id, then the total and the type in 8
// bits each. The receiver checks these widths, so the casts matter. There is no position, which
// suits bullets; a grenade built this way counts as malformed.
engine::net::PropertyArray Total(int viewId, int total, DamageType type = DamageType::Bullet) {
    return {std::int32_t{viewId}, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(type)};
}

}  // namespace

// Totals arrive here as the attackers' clients raise them; the owner alone turns them into health.
TEST(PawnHealthOwner, TotalsMergeByMaximumPerAttackerAndAddUpOverAttackers) {
    // The two sides hold client indexes, not player ids. Code that names the receiver of an event
    // has to convert with PlayerId first.
    DamageRoom r(4);
    ASSERT_TRUE(r.Start(4));
    std::vector<int> alpha, beta;
    ASSERT_TRUE(r.Sides(alpha, beta, 2));
    // Repeated totals from one attacker replace each other by maximum: 30, 90, 60 gives 90, and
    // 100 - 90 leaves 10. Totals of different attackers add up: 60 + 40 = 100, which leaves 50 of
    // the 150 with armour and 0 of the 100 without.
    const struct Case {
        const char* what;
        int victim;
        bool shield;
        std::vector<std::pair<int, int>> totals;   // attacker client, total
        int health;
    } cases[] = {
        {"30, 90, 60 from one attacker", alpha[0], false, {{beta[1], 30}, {beta[1], 90}, {beta[1], 60}}, 10},
        {"60 and 40 from two attackers, armour", beta[0], true, {{alpha[0], 60}, {alpha[1], 40}}, 50},
        {"60 and 40 from two attackers, no armour", alpha[1], false, {{beta[0], 60}, {beta[1], 40}}, 0},
    };
    int views[4];
    for (int c = 0; c < 4; ++c) views[c] = r.Spawn(c);   // attackers need living pawns of their own
    // The shield is switched on in the victim's own client, since that copy decides the health. It
    // has to be there before the first hit.
    for (const Case& c : cases)
        if (c.shield) r.room().On(c.victim, [&] { DamageRoom::Health(views[c.victim]).EnableShield(); });
    r.EndSpawnProtection();

    // The order of the cases matters, because victims attack in later ones. alpha[0] survives the
    // first with 10 and shoots in the second; beta[0] survives the second with 50 and shoots in
    // the third. The one victim that dies, alpha[1], comes last.
    for (const Case& c : cases) {
        const int owner = r.PlayerId(c.victim);
        for (const auto& [attacker, total] : c.totals) {
            r.room().On(attacker, [&] { DamageRoom::Raise(NetEvent::TakeDamage, Total(views[c.victim], total), {owner}); });
            // Delivering after each total keeps the arrival order, so the 60 really reaches the
            // owner after the 90 and must not lower it.
            r.room().Run(kDelivery);
        }
        r.room().On(c.victim, [&] {
            EXPECT_EQ(DamageRoom::Health(views[c.victim]).Health(), c.health) << c.what;
            EXPECT_EQ(DamageRoom::Health(views[c.victim]).IsAlive(), c.health > 0) << c.what;
        });
    }
}

// Without this check any member could kill any pawn with one total of 150.
TEST(PawnHealthOwner, TotalsCountOnlyFromALivingPawnOfTheOtherSide) {
    DamageRoom r(4);
    ASSERT_TRUE(r.Start(4));
    std::vector<int> alpha, beta;
    ASSERT_TRUE(r.Sides(alpha, beta, 2));
    const int victim = r.Spawn(alpha[0]);
    r.Spawn(alpha[1]);
    const int enemy = r.Spawn(beta[1]);
    r.EndSpawnProtection();
    // Prepares the dead attacker: a team mate of the victim kills beta[1]'s pawn with a total of
    // 150. The same kind of event thus works here from a living enemy, before the refusals below
    // are checked.
    r.room().On(alpha[1], [&] { DamageRoom::Raise(NetEvent::TakeDamage, Total(enemy, 150), {r.PlayerId(beta[1])}); });
    r.room().Run(kDelivery);
    ASSERT_FALSE(r.room().On(alpha[0], [&] { return DamageRoom::Health(enemy).IsAlive(); }));

    const struct Case {
        const char* what;
        int attacker;
        int health;   // the victim's, afterwards
    } cases[] = {
        {"a member without a pawn", beta[0], 100},
        {"a team mate", alpha[1], 100},
        {"an enemy whose pawn is dead", beta[1], 100},
    };
    const int owner = r.PlayerId(alpha[0]);
    for (const Case& c : cases) {
        // The counter keeps growing over the cases, so each case compares it with its value just
        // before the event. One refused total must add exactly 1.
        const int foreign = r.room().On(alpha[0], &PawnHealth::ForeignEvents);
        r.room().On(c.attacker, [&] { DamageRoom::Raise(NetEvent::TakeDamage, Total(victim, 150), {owner}); });
        r.room().Run(kDelivery);
        EXPECT_EQ(r.room().On(alpha[0], &PawnHealth::ForeignEvents) - foreign, 1) << c.what;
        EXPECT_EQ(r.room().On(alpha[0], [&] { return DamageRoom::Health(victim).Health(); }), c.health) << c.what;
    }
    // beta[0] was refused in the first case for want of a pawn. Once it has one, the same total of
    // 150 kills, so the pawn made the difference and not the message.
    r.Spawn(beta[0]);
    r.room().On(beta[0], [&] { DamageRoom::Raise(NetEvent::TakeDamage, Total(victim, 150), {owner}); });
    r.room().Run(kDelivery);
    EXPECT_FALSE(r.room().On(alpha[0], [&] { return DamageRoom::Health(victim).IsAlive(); })) << "a living enemy's total kills";
}

TEST(PawnHealthOwner, ForgedOrMalformedDamageAndDeathsAreDroppedAndCounted) {
    // Client 2 owns the only pawn, client 1 is the bystander and client 0 raises every event.
    // Client 0 has no pawn, so even a well-formed total from it would be refused.
    DamageRoom r(3);
    ASSERT_TRUE(r.Start(3));
    const int v = r.Spawn(2);
    r.EndSpawnProtection();
    const int owner = r.PlayerId(2), bystander = r.PlayerId(1);
    // Puts the view id in front of hand-made content, so that a row can choose the width and
    // number of the remaining values itself, which Total does not allow.
    const auto withViewId = [&](PropertyArray extra) {
        PropertyArray content{std::int32_t{v}};
        content.insert(content.end(), extra.begin(), extra.end());
        return content;
    };

    // Malformed means that the content has the wrong shape or range; foreign means that the shape
    // is right but the sender or receiver has no say over this pawn. Malformed rows expect 0
    // foreign although client 0 has no pawn, so the shape is judged first and an event is counted
    // once per receiver. That is why a death sent to two receivers expects 2.
    const struct Case {
        const char* what;
        NetEvent code;
        PropertyArray content;
        std::vector<int> receivers;
        int malformed;   // counted over every client
        int foreign;
    } cases[] = {
        {"damage for a pawn the receiver does not own", NetEvent::TakeDamage, Total(v, 100), {bystander}, 0, 1},
        {"a death not raised by the owner", NetEvent::Killed, withViewId({std::int16_t{1}}), {bystander, owner}, 0, 2},
        {"a total that is not 8 bits", NetEvent::TakeDamage, withViewId({std::int32_t{100}, std::uint8_t{0}}), {owner}, 1, 0},
        {"a total over 150", NetEvent::TakeDamage, Total(v, 200), {owner}, 1, 0},
        {"an unknown damage type", NetEvent::TakeDamage, withViewId({std::uint8_t{100}, std::uint8_t{9}}), {owner}, 1, 0},
        {"a grenade without its position", NetEvent::TakeDamage, Total(v, 100, DamageType::GrenadeExplosion), {owner}, 1, 0},
        {"a bullet with a position", NetEvent::TakeDamage, withViewId({std::uint8_t{100}, std::uint8_t{0}, Vector3::zero}), {owner}, 1, 0},
        {"a death without its killer", NetEvent::Killed, withViewId({}), {bystander, owner}, 2, 0},
        {"a killer id that is not 16 bits", NetEvent::Killed, withViewId({std::int32_t{1}}), {owner}, 1, 0},
    };
    // Adds up a static counter over the three clients by running it on each one, as every client
    // counts what it received itself.
    const auto sum = [&](int (*counter)()) {
        int n = 0;
        for (int c = 0; c < 3; ++c) n += r.room().On(c, counter);
        return n;
    };
    for (const Case& c : cases) {
        const int malformed = sum(&PawnHealth::MalformedEvents), foreign = sum(&PawnHealth::ForeignEvents);
        r.room().On(0, [&] { DamageRoom::Raise(c.code, c.content, c.receivers); });
        r.room().Run(kDelivery);
        EXPECT_EQ(sum(&PawnHealth::MalformedEvents) - malformed, c.malformed) << c.what;
        EXPECT_EQ(sum(&PawnHealth::ForeignEvents) - foreign, c.foreign) << c.what;
        // A dropped death must not show on any client, so life is checked everywhere; health is
        // checked on the owner, where totals would have been applied.
        EXPECT_TRUE(r.EveryMember([&] { return DamageRoom::Health(v).IsAlive(); })) << c.what;
        EXPECT_EQ(r.room().On(2, [&] { return DamageRoom::Health(v).Health(); }), 100) << c.what;
    }
}

// A new life is dressed in the protection colours on every client, the first life of a body and a
// reused one alike, and in the team colours once the protection is over.
TEST(PawnHealthSpawn, EveryClientShowsEachLifeProtectedForItsFirstFiveSeconds) {
    DamageRoom r(2);
    ASSERT_TRUE(r.Start(2));
    // The expected material depends on who is looking: the same pawn is red for a client of the
    // other team and blue for its own. EveryMember runs the lambda on each client, so
    // LocalPlayerTeam gives the viewer's team.
    const auto dressed = [&](int viewId, bool protectedLook) {
        return r.EveryMember([&] {
            const PawnInfo& info = *test::RoundRoom::Body(viewId)->GetComponent<PawnInfo>();
            const bool enemy = info.Team != TeamSpawning::LocalPlayerTeam();
            const auto& expected = protectedLook ? (enemy ? info._redInvincibleMaterial : info._blueInvincibleMaterial)
                                                 : (enemy ? info._redTeamMaterial : info._blueTeamMaterial);
            // A body without renderers counts as not dressed, which also keeps front() from being
            // called on an empty list.
            return !info._bodyRenderers.empty() && info._bodyRenderers.front()->sharedMaterial() == expected;
        });
    };
    for (const char* life : {"first life of the body", "the body's next life"}) {
        const int v = r.Spawn(0);
        // Two frames are far less than the protection time, so the protected look must still be
        // on.
        r.room().Run(2);
        EXPECT_TRUE(dressed(v, true)) << life;
        r.EndSpawnProtection();
        EXPECT_TRUE(dressed(v, false)) << life;
        // The owner ends the life itself, and the removal is delivered before the loop spawns the
        // next one.
        r.room().On(0, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
        r.room().Run(kDelivery);
    }
}

// Offline: no events travel; bots hurt the local pawn directly and the local player's hits on a bot
// are judged on the spot.
class OfflinePawns : public ::testing::Test {
protected:
    // The score's properties are written into the options before CreateRoom, so the room starts
    // with them. The local team is Alpha, which makes Beta the side that bot kills score for.
    void SetUp() override {
        GameLayers::Register();
        engine::net::Network::SetOfflineMode(true);
        engine::net::RoomOptions options;
        TeamScore::PrepareRoomProperties(options.customProperties);
        engine::net::Network::CreateRoom("training", options);
        PawnInfo::SetLocalPlayerTeam(Team::Alpha);
        hub_.AddComponent<PawnEvents>();
        // A player without a record is noted as id 0, and bots have none. A bot killing the local
        // player therefore gives {Local(), 0}, and the reverse gives {0, Local()}.
        GameEvents::AnyPlayerKilled->Add(this, [this](GameEvents::PlayerRecord victim, GameEvents::PlayerRecord killer) {
            kills.emplace_back(victim ? victim->id : 0, killer ? killer->id : 0);
        });
        GameEvents::LocalPlayerDidKill->Add(this, [this] { ++didKill; });
    }

    // The local player's pawn, or a bot (all bots share owner id 1 and view id 1).
    PawnHealth& MakePawn(bool bot) {
        auto& body = engine::GameObject::Create(bot ? "Bot" : "LocalPawn", &hub_.transform());
        body.AddComponent<PawnInfo>();
        auto& health = body.AddComponent<PawnHealth>();
        PawnComponent::AttachBody(body, LocalView(bot, bot ? 1 : 1001), !bot);
        return health;
    }

    // A life owned by the local player: its own pawn's, or a bot's.
    static std::shared_ptr<PawnComponent::ViewInfo> LocalView(bool bot, int viewId) {
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = !bot;
        view->isBot = bot;
        view->viewID = viewId;
        // Bots get the local player's id as owner too, so owner id alone cannot tell them from the
        // own pawn; isMine and isBot do.
        view->ownerId = engine::net::Network::localPlayerId();
        view->owner = engine::net::Network::localPlayer();
        return view;
    }

    // The extra 0.2 s puts the clock clearly past the end of protection, so that no test depends
    // on the exact frame.
    void EndSpawnProtection() { clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) + 0.2f); }
    static int Local() { return engine::net::Network::localPlayerId(); }

    // Must stay declared before hub_: members are initialized in this order, and hub_ creates its
    // object in the running client.
    test::ClientHarness clients{1};
    engine::GameObject& hub_ = engine::GameObject::Create("Match");
    Kills kills;
    int didKill = 0;
};

// The large hits guard against squeezing damage into 8 bits: 300 would become 44, and 90 + 170 =
// 260 would become 4, and the pawn would live.
TEST_F(OfflinePawns, BotBulletsKillTheLocalPawnAtOneHundredEvenPastTwoHundredFiftyFive) {
    const struct Case {
        std::vector<int> hits;
        bool alive;
    } cases[] = {{{99}, true}, {{40, 60}, false}, {{300}, false}, {{90, 170}, false}};
    std::vector<PawnHealth*> pawns;
    // All pawns are made first, so one wait ends the protection of all four.
    for (std::size_t i = 0; i < std::size(cases); ++i) pawns.push_back(&MakePawn(false));
    EndSpawnProtection();

    int deaths = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (int damage : cases[i].hits) pawns[i]->TakeDamageFromBot(damage, Vector3::forward, nullptr);
        // Counts the expected deaths so far, which runs 0, 1, 2, 3 over the cases. The score must
        // match after each hit series, without a frame in between.
        deaths += !cases[i].alive;
        EXPECT_EQ(pawns[i]->IsAlive(), cases[i].alive) << "case " << i;
        EXPECT_EQ(TeamScore::GetTeamScore(Team::Beta), deaths) << "every bot kill scores for the bots at once";
    }
    EXPECT_EQ(PawnHealth::LastKillerOfLocalPlayer(), PawnHealth::kBotsAttackerId);
    EXPECT_EQ(kills, Kills(3, {Local(), 0}));
}

TEST_F(OfflinePawns, TheLocalPlayersOwnGrenadeHurtsItsOwnPawnThoughItsTeamMayNot) {
    PawnHealth& own = MakePawn(false);
    EndSpawnProtection();
    // Makes sure the team rule alone would refuse this damage, so the grenade below hurts because
    // the attacker is the pawn's own player.
    ASSERT_FALSE(own.CanTakeDamage(Team::Alpha));
    const auto grenade = [&](int damage) {
        own.TakeDamage(damage, Local(), Team::Alpha, Vector3::zero, Vector3::up, DamageType::GrenadeExplosion,
                       Vector3(2.f, 0.f, 0.f));
    };
    grenade(60);
    EXPECT_EQ(own.Health(), 40);
    // Names Beta as the attacker's team, so the team rule does not stop this bullet. It is refused
    // because the attacker is the local player.
    own.TakeDamage(60, Local(), Team::Beta, Vector3::zero, Vector3::up, DamageType::Bullet, std::nullopt);
    EXPECT_EQ(own.Health(), 40) << "bullets on the own pawn are never counted here";
    grenade(100);
    EXPECT_FALSE(own.IsAlive());
    EXPECT_EQ(PawnHealth::LastKillerOfLocalPlayer(), Local());
    EXPECT_EQ(kills, (Kills{{Local(), Local()}}));
    EXPECT_EQ(TeamScore::GetTeamScore(Team::Beta), 0) << "a suicide is no point for the bots";
}

TEST_F(OfflinePawns, SpawnProtectionHoldsFiveSecondsThenTheLocalPlayerWearsABotDown) {
    PawnHealth& own = MakePawn(false);
    PawnHealth& bot = MakePawn(true);
    // Stops at 4.8 s, just inside protection; the next 0.4 s lead to 5.2 s, just outside.
    clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) - 0.2f);
    own.TakeDamageFromBot(50, Vector3::forward, nullptr);
    bot.TakeDamage(50, Local(), Team::Alpha, Vector3::zero, Vector3::up, DamageType::Bullet, std::nullopt);
    EXPECT_TRUE(own.IsInvincible());
    EXPECT_EQ(own.Health(), 100);
    // A refused hit must not be remembered either. If these 50 stayed in the total, the first step
    // below would not end at 100 - 60 = 40.
    EXPECT_EQ(bot.TotalDamageByMe(), 0);

    clients.RunFor(0.4f);
    own.TakeDamageFromBot(50, Vector3::forward, nullptr);
    EXPECT_EQ(own.Health(), 50);
    const struct Step {
        int damage;
        int botHealth;
    } steps[] = {{60, 40}, {30, 10}, {10, 0}};
    for (const Step& s : steps) {
        bot.TakeDamage(s.damage, Local(), Team::Alpha, Vector3::zero, Vector3::up, DamageType::Bullet, std::nullopt);
        clients.Step();   // bullet totals go out from the late step
        EXPECT_EQ(bot.BotHealth, s.botHealth);
    }
    EXPECT_FALSE(bot.IsAlive());
    EXPECT_EQ(didKill, 1);
    EXPECT_EQ(kills, (Kills{{0, Local()}}));
}

// An owner id maps to one pawn, and a later attach takes the entry over. Detaching a pawn that no
// longer holds it changes nothing.
TEST_F(OfflinePawns, FindGivesThePawnOfAnOwnerAttachedLastAndLosesItOnlyWhenThatOneDetaches) {
    MakePawn(false);
    PawnHealth& first = MakePawn(true);
    PawnHealth& second = MakePawn(true);
    EXPECT_EQ(PawnHealth::Find(Local()), &second) << "the own pawn and every bot share owner id 1";
    PawnComponent::DetachBody(first.gameObject());
    EXPECT_EQ(PawnHealth::Find(Local()), &second);
    PawnComponent::DetachBody(second.gameObject());
    // There is no falling back to an earlier pawn: the local player's own is still attached here,
    // yet the lookup gives null.
    EXPECT_EQ(PawnHealth::Find(Local()), nullptr);
    EXPECT_EQ(PawnHealth::Find(Local() + 1), nullptr);
}

// The local player's damage on a bot: every type but bullets is judged at once, bullets in the late step.
TEST_F(OfflinePawns, TheLastDamageTypePerVictimIsKeptAndOnlyBulletsWaitForTheLateStep) {
    PawnHealth& bot = MakePawn(true);
    EXPECT_EQ(PawnHealth::GetLastDamageType(Local()), DamageType::Bullet) << "nothing dealt yet";
    EndSpawnProtection();
    // Each hit takes 10 from the bot's 100. The bullet row is the one where the two columns
    // differ: still 90 right after the call, 80 once the frame's late step has run.
    const struct Case {
        DamageType type;
        int botHealthAtOnce;
        int botHealthAfterFrame;
    } cases[] = {
        {DamageType::Melee, 90, 90},
        {DamageType::Bullet, 90, 80},
        {DamageType::GrenadeExplosion, 70, 70},
        {DamageType::Rocket, 60, 60},
    };
    for (const Case& c : cases) {
        std::optional<Vector3> origin;
        // Only the grenade carries an explosion position; the other types pass an empty optional.
        if (c.type == DamageType::GrenadeExplosion) origin = Vector3(0.f, 0.f, 3.f);
        bot.TakeDamage(10, Local(), Team::Alpha, Vector3::zero, Vector3::up, c.type, origin);
        EXPECT_EQ(PawnHealth::GetLastDamageType(Local()), c.type);
        EXPECT_EQ(bot.BotHealth, c.botHealthAtOnce) << static_cast<int>(c.type);
        clients.Step();
        EXPECT_EQ(bot.BotHealth, c.botHealthAfterFrame) << static_cast<int>(c.type);
    }
    EXPECT_EQ(PawnHealth::GetLastDamageType(Local() + 1), DamageType::Bullet) << "another victim";
}

// What the rest of the match reads of the local pawn's life, and its protection effect, over two lives
// of one body.
TEST_F(OfflinePawns, ALifeIsPublishedFromAttachToDeathAndShowsItsProtectionEffectUntilItEnds) {
    auto alive = engine::Resources::Load<BoolVariable>(MatchAssets::IsLocalPawnAlive);
    auto localPawn = engine::Resources::Load<GameObjectVariable>(MatchAssets::LocalPawn);
    auto pawns = engine::Resources::Load<GameObjectRuntimeSet>(MatchAssets::Pawns);
    auto& body = engine::GameObject::Create("LocalPawn", &hub_.transform());
    body.AddComponent<PawnInfo>();
    auto& health = body.AddComponent<PawnHealth>();
    // The test hands the component the same assets it reads, and does so before the first attach,
    // which is when they are filled.
    health._isLocalPawnAlive = alive;
    health._localPawn = localPawn;
    health._pawnSet = pawns;
    auto& effect = engine::GameObject::Create("SpawnProtection", &body.transform());
    effect.AddComponent<InvincibilityParticles>();

    for (int life = 0; life < 2; ++life) {
        // The second life gets a new view id, 1002 after 1001, on the same body, so anything left
        // over from the first would show in the checks.
        PawnComponent::AttachBody(body, LocalView(false, 1001 + life), true);
        EXPECT_TRUE(alive->Value()) << "life " << life;
        EXPECT_EQ(localPawn->value.get(), &body) << "life " << life;
        EXPECT_EQ(pawns->Count(), 1) << "life " << life;
        clients.Step();
        EXPECT_TRUE(effect.activeSelf()) << "life " << life;
        EndSpawnProtection();
        EXPECT_FALSE(effect.activeSelf()) << "life " << life;

        health.TakeDamageFromBot(100, Vector3::forward, nullptr);
        EXPECT_FALSE(alive->Value()) << "life " << life;
        PawnComponent::DetachBody(body);
        // Death and removal are separate: dying clears the alive flag at once, while the pawn
        // leaves the set with DetachBody.
        EXPECT_EQ(pawns->Count(), 0) << "life " << life;
    }
}
