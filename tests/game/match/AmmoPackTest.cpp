#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "engine/core/Time.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/Weapon.h"
#include "game/character/weapons/WeaponId.h"
#include "game/match/AmmoPack.h"
#include "tests/game/character/pawn/DamageRoom.h"

using namespace torvex;
using engine::Vector3;

namespace {

// Open ground of Map1 far from the spawn points, where no trigger but the pack's is near.
const Vector3 kPackAt(0.f, 40.f, 0.f);
const Vector3 kAway(6.f, 40.f, 0.f);

struct SkyAim final : IAiming {
    engine::Ray GetAim() override { return engine::Ray(Vector3(0.f, 100.f, 0.f), Vector3::up); }
};

AmmoPack* Pack() { return engine::Object::FindObjectOfType<AmmoPack>(); }

PawnShooting& LocalShooting() { return *PawnMovement::Local()->GetComponent<PawnShooting>(); }

// Three clients in one room, each with its pawn standing on nothing high above the map, away from the
// pack; the pack is made by client 0.
class AmmoPackRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(r.Start(3));
        for (int c = 0; c < 3; ++c) views.push_back(r.Spawn(c));
        r.EndSpawnProtection();
        for (int c = 0; c < 3; ++c) r.room().On(c, [] { LocalShooting().InitWeapons({WeaponId::CQ16, WeaponId::Knife}); });
        r.room().Step();
        for (int c = 0; c < 3; ++c) Put(c, kAway + Vector3(0.f, 0.f, 3.f * static_cast<float>(c)));
        r.room().On(0, [] { engine::net::Network::Instantiate(AmmoPack::kTemplateName, kPackAt, engine::Quaternion::identity); });
        ASSERT_TRUE(r.room().RunUntil([&] { return r.EveryMember([] { return Pack() != nullptr; }); }));
    }

    // Client c's own pawn to `at` (a teleport of its controller).
    void Put(int c, const Vector3& at) {
        r.room().On(c, [&] { PawnMovement::Local()->transform().SetPosition(at); });
    }
    // Fires client c's weapon in hand into the sky until it can take ammunition (a weapon just given
    // is not ready at once).
    void FireOnce(int c) {
        const bool fired = r.room().RunUntil([&] {
            return r.room().On(c, [] {
                SkyAim aim;
                LocalShooting().CurrentWeapon()->TryShoot(aim, engine::Time::time(), TeamSpawning::LocalPlayerTeam());
                return LocalShooting().CanTakeAmmo();
            });
        }, 180);
        ASSERT_TRUE(fired) << "client " << c;
    }
    bool CanTakeAmmo(int c) { return r.room().On(c, [] { return LocalShooting().CanTakeAmmo(); }); }
    bool PackGoneEverywhere() {
        return r.EveryMember([] { return Pack() == nullptr; });
    }

    test::DamageRoom r{3};
    std::vector<int> views;
};

}  // namespace

TEST_F(AmmoPackRoom, OfTwoTouchingInOneFrameOnlyTheFirstInTheServersOrderIsRefilled) {
    FireOnce(1);
    FireOnce(2);
    // Both step into the pack between the same two frames: client 1 steps before client 2, so its
    // call reaches the server first.
    Put(1, kPackAt);
    Put(2, kPackAt);
    ASSERT_TRUE(r.room().RunUntil([&] { return PackGoneEverywhere(); }, 300));
    EXPECT_FALSE(CanTakeAmmo(1)) << "the first in the server's order is refilled";
    EXPECT_TRUE(CanTakeAmmo(2)) << "the second only saw the pack vanish";
}

TEST_F(AmmoPackRoom, AFullWeaponWalksThroughWithoutEffect) {
    ASSERT_FALSE(CanTakeAmmo(1));
    Put(1, kPackAt);
    r.room().Run(test::kDelivery);
    EXPECT_TRUE(r.EveryMember([] { return Pack() && !Pack()->Taken(); }));
    // Walking out and in again with a weapon that now can take some takes it.
    Put(1, kAway);
    r.room().Run(3);
    FireOnce(1);
    Put(1, kPackAt);
    ASSERT_TRUE(r.room().RunUntil([&] { return PackGoneEverywhere(); }, 300));
    EXPECT_FALSE(CanTakeAmmo(1));
}

TEST_F(AmmoPackRoom, ACallWithoutASenderRefillsNobodyAndTheOwnersTimerRemovesThePack) {
    FireOnce(0);
    FireOnce(1);
    for (int c = 0; c < 3; ++c)
        r.room().On(c, [] { Pack()->RpcTryTake(engine::net::CallInfo{}); });
    EXPECT_TRUE(r.EveryMember([] { return Pack() && Pack()->Taken(); })) << "taken and hidden, not removed";
    // A later, proper call finds it taken already.
    r.room().On(1, [] {
        engine::net::CallInfo info;
        info.sender = engine::net::Network::localPlayerId();
        Pack()->RpcTryTake(info);
    });
    EXPECT_TRUE(CanTakeAmmo(0));
    EXPECT_TRUE(CanTakeAmmo(1));
    r.room().Run(test::kDelivery);
    EXPECT_TRUE(r.EveryMember([] { return Pack() != nullptr; }));
    // 30 s of the network clock after it woke on its owner.
    r.room().Run(static_cast<int>(AmmoPack::kLifeSeconds / 0.25) + 8, 0.25f);
    EXPECT_TRUE(PackGoneEverywhere());
}
