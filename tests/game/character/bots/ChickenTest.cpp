/*
 * Runs one chicken in a room of three clients and checks that their copies agree on its walk, its
 * death and what it leaves behind. The fixture spawns the pawns, ends their protection and lets
 * client 0, the master, place the chicken on the mesh. Actions then run inside a chosen client,
 * and the room has to be run on before the others can be asked about the result. Calls that a
 * client refuses are counted on that client, which is how the tests tell a dropped message from
 * one that never came.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "game/character/bots/Chicken.h"
#include "game/character/bots/ChickenManager.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/match/AmmoPack.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "tests/game/character/pawn/DamageRoom.h"

using namespace torvex;
using engine::Vector3;

namespace {

// Gives the calling client's own copy, or null before it has arrived and after it is destroyed. It
// must therefore run inside On or EveryMember.
Chicken* TheChicken() { return engine::Object::FindObjectOfType<Chicken>(); }
int Packs() { return static_cast<int>(engine::Object::FindObjectsOfType<AmmoPack>().size()); }
// Dereferences the chicken without a check, so it may be used only while the client still has one.
engine::net::NetworkView& ChickenView() { return *TheChicken()->GetComponent<engine::net::NetworkView>(); }

// Three clients in Map1 with their pawns; the master places one chicken from a spawn point on the mesh.
class ChickenRoom : public ::testing::Test {
protected:
    // The order matters: views and teams are indexed by client, so both are filled from 0 to 2,
    // and a team can be read only once that client's pawn has been spawned.
    void SetUp() override {
        ASSERT_TRUE(r.Start(3));
        for (int c = 0; c < 3; ++c) views.push_back(r.Spawn(c));
        r.EndSpawnProtection();
        for (int c = 0; c < 3; ++c) teams.push_back(r.room().On(c, [] { return TeamSpawning::LocalPlayerTeam(); }));
        const bool spawned = r.room().On(0, [&] {
            engine::NavMeshHit hit;
            // Takes the nearest point of the mesh within 50 units of the origin, since an agent
            // has to start on the mesh to be able to walk.
            if (!engine::NavMesh::SamplePosition(Vector3::zero, 50.f, hit)) return false;
            auto& point = engine::GameObject::Create("ChickenPoint");
            point.transform().SetPosition(hit.position);
            engine::Transform* points[] = {&point.transform()};
            const bool made = ChickenManager::SpawnChicken(points);
            // Read in the same call as the spawning, before the room runs another frame; later the
            // first destination could already have shown the chicken. Hidden is asked only if one
            // was made.
            hiddenAtSpawn = made && TheChicken()->Hidden();
            return made;
        });
        ASSERT_TRUE(spawned);
        ASSERT_TRUE(r.room().RunUntil([&] { return r.EveryMember([] { return TheChicken() != nullptr; }); }));
    }

    bool ShownEverywhere() {
        return r.EveryMember([] { return TheChicken() && !TheChicken()->Hidden(); });
    }
    // Another client whose player is on the other team than client c's, or -1.
    int EnemyOf(int c) const {
        // With teams Alpha, Beta, Alpha, client 0 gets 1 and client 1 gets 0. The result is -1
        // only when no other client is on a different team, so callers check it before using it as
        // an index.
        for (int o = 0; o < 3; ++o)
            if (o != c && teams[static_cast<std::size_t>(o)] != teams[static_cast<std::size_t>(c)]) return o;
        return -1;
    }
    int Refused(int c) { return r.room().On(c, [] { return *Chicken::sRefusedCalls; }); }

    test::DamageRoom r{3};
    std::vector<int> views;
    std::vector<Team> teams;
    bool hiddenAtSpawn = false;
};

}  // namespace

TEST_F(ChickenRoom, StaysHiddenUntilItsFirstDestinationArrivesAndThenWalks) {
    EXPECT_TRUE(hiddenAtSpawn);
    ASSERT_TRUE(r.room().RunUntil([&] { return ShownEverywhere(); }, 900));
    const Vector3 start = r.room().On(1, [] { return TheChicken()->transform().position(); });
    r.room().Run(60);
    const Vector3 later = r.room().On(1, [] { return TheChicken()->transform().position(); });
    EXPECT_GT(Vector3::Distance(start, later), 0.1f) << "every client walks it to the destination";
    EXPECT_EQ(Refused(1), 0);
}

TEST_F(ChickenRoom, ShotByTwoAtOnceEachShooterDealsItsBlastOnceAndTheOwnerLeavesOnePack) {
    ASSERT_TRUE(r.room().RunUntil([&] { return ShownEverywhere(); }, 900));
    // Neither shooter is the master, and the room is not run between their turns. Each therefore
    // kills its own copy before it can hear of the other's kill, which is how two shots at the
    // same moment are produced.
    for (int shooter : {1, 2}) {
        const int victim = EnemyOf(shooter);
        ASSERT_GE(victim, 0);
        r.room().On(shooter, [&] {
            Chicken& chicken = *TheChicken();
            const Vector3 at = chicken.transform().position();
            // The shooter's copy of an enemy stands 1 unit beside the chicken: inside the blast's range.
            test::RoundRoom::Body(views[static_cast<std::size_t>(victim)])->transform().SetPosition(at + Vector3::right);
            // Two pellets of one shot: the second finds it killed.
            for (int pellet = 0; pellet < 2; ++pellet)
                chicken.TakeDamage(10, engine::net::Network::localPlayerId(), TeamSpawning::LocalPlayerTeam(), at, Vector3::up);
            // The shooter's copy counts as killed at once, without waiting for the network, and
            // that is what stops the second pellet.
            EXPECT_TRUE(chicken.Killed());
        });
    }
    ASSERT_TRUE(r.room().RunUntil([&] { return r.EveryMember([] { return TheChicken() == nullptr && Packs() == 1; }); }));
    // The wait above ends with the first pack, so the room runs on for one delivery time to let a
    // second one show up if it was sent.
    r.room().Run(test::kDelivery);
    EXPECT_TRUE(r.EveryMember([] { return Packs() == 1; })) << "one pack, from the owner";
    for (int shooter : {1, 2}) {
        const int victim = EnemyOf(shooter);
        // Each shooter's own tally must be exactly one blast. A second blast, from the other
        // pellet or from the other shooter's message, would double it.
        EXPECT_EQ(r.room().On(shooter, [&] {
            return test::DamageRoom::Health(views[static_cast<std::size_t>(victim)]).TotalDamageByMe();
        }), Chicken::kExplosionDamage) << "shooter " << shooter << ": one blast of its own, none for the other's call";
        EXPECT_EQ(Refused(shooter), 0);
    }
}

TEST_F(ChickenRoom, ForgedKillsAndDestinationsAreDroppedAndCounted) {
    ASSERT_TRUE(r.room().RunUntil([&] { return ShownEverywhere(); }, 900));
    const int own = r.PlayerId(1);
    const int other = r.PlayerId(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry breaks one rule: the shooter must be the sender, must be a real player, and the
    // team must be a known one. The last case names the sender correctly, so only its team byte of
    // 7 can cause the refusal.
    struct Kill {
        const char* what;
        std::int32_t shooter;
        std::uint8_t team;
    } const kills[] = {
        {"another player named as the shooter", other, static_cast<std::uint8_t>(Team::Alpha)},
        {"no shooter", 0, static_cast<std::uint8_t>(Team::Alpha)},
        {"an unknown team byte", own, 7},
    };
    // Sending succeeds, as the check is made where the call arrives. All includes the sender, so
    // client 1 refuses its own calls too.
    for (const Kill& k : kills)
        r.room().On(1, [&] { EXPECT_TRUE(ChickenView().Rpc(Chicken::kKillRpc, engine::net::RpcTarget::All, k.shooter, static_cast<Team>(k.team))) << k.what; });
    // Client 1 is not the master, which controls the room's chicken; the master sends a broken vector.
    r.room().On(1, [] {
        ChickenView().Rpc(Chicken::kSetDestinationRpc, engine::net::RpcTarget::AllViaServer, Vector3::zero, Vector3(50.f, 0.f, 50.f));
    });
    // The master is entitled to set a destination, so this call passes the check on the sender and
    // has to be stopped by its NaN, which would otherwise end up in the transform.
    r.room().On(0, [&] {
        ChickenView().Rpc(Chicken::kSetDestinationRpc, engine::net::RpcTarget::AllViaServer, Vector3(nan, 0.f, 0.f), Vector3::zero);
    });
    r.room().Run(test::kDelivery);
    for (int c = 0; c < 3; ++c) {
        // Three kills and two destinations make five refusals on each client, the two senders
        // included.
        EXPECT_EQ(Refused(c), 5) << "client " << c;
        EXPECT_TRUE(r.room().On(c, [] { return TheChicken() && !TheChicken()->Killed(); })) << "client " << c;
        EXPECT_TRUE(r.room().On(c, [] { return engine::Vector3::IsFinite(TheChicken()->transform().position()); }));
        EXPECT_EQ(r.room().On(c, [] { return Packs(); }), 0);
    }
}

TEST_F(ChickenRoom, OnlyTheMasterSpawnsAndAnEmptyListSpawnsNothing) {
    // One entry that is null, as opposed to the empty list: there is something to choose from but
    // nothing to spawn at.
    engine::Transform* none[] = {nullptr};
    EXPECT_FALSE(r.room().On(0, [] { return ChickenManager::SpawnChicken({}); }));
    EXPECT_FALSE(r.room().On(0, [&] { return ChickenManager::SpawnChicken(none); }));
    // The point given here is a valid one, so the refusal can come only from client 1 not being
    // the master.
    EXPECT_FALSE(r.room().On(1, [] {
        engine::Transform* points[] = {&TheChicken()->transform()};
        return ChickenManager::SpawnChicken(points);
    }));
    r.room().Run(test::kDelivery);
    // The one chicken is that of the set-up. The delivery time before it would have brought any
    // extra chicken to the other clients.
    EXPECT_TRUE(r.EveryMember([] { return *Chicken::Count == 1; }));
}
