/*
 * Flies rockets from launch to explosion and checks where and when they end, which launch calls
 * are refused, and how the launcher's ammunition is counted. Launches go through ShootRocket, a
 * Rocket's own Launch, RocketWeapon, or raw RPCs on the launcher's NetworkView; the tests then
 * step the harness and read the live rocket count, the pooled explosion effects and the
 * refused-call counter. The last test repeats this with two clients, where launcher, rockets and
 * counter have to be read inside the right client through r.On.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/RocketWeapon.h"
#include "tests/game/character/weapons/ExplosionRoom.h"
#include "tests/game/character/weapons/GrenadeArena.h"

using namespace torvex;
using engine::Vector3;
using RocketFlight = test::GrenadeArena;

namespace {

const Vector3 kMuzzle(0.f, 1.f, 0.f);

// The box is 1 unit thick and centred half a unit further on, so its near face lies exactly at z:
// for 12 the centre is 12.5 and a rocket meets it at 12. It is centred on the muzzle's height of
// 1.
void Wall(float z) {
    auto& wall = engine::GameObject::Create("Wall");
    wall.transform().SetPosition(Vector3(0.f, 1.f, z + 0.5f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(10.f, 10.f, 1.f));
}

RocketShooting& Launcher() { return *engine::Object::FindObjectOfType<RocketShooting>(); }

// Steps until the client's rockets are gone; the network time that took, or infinity.
double FlightSeconds(test::ClientHarness& clients, double limit = 5.0) {
    const double start = engine::net::Network::time();
    while (Launcher().LiveRockets() > 0) {
        // Infinity makes the caller's EXPECT_NEAR fail instead of letting the loop hang. The
        // default limit of 5 s leaves room for the longest flight, 3 s.
        if (engine::net::Network::time() - start > limit) return std::numeric_limits<double>::infinity();
        clients.Step();
    }
    return engine::net::Network::time() - start;
}

// Takes the last active effect in pool order, not in order of time, and gives a default Vector3
// when none is active.
Vector3 LastExplosion() {
    Vector3 at;
    for (const auto& effect : ExplosionPool::Find()->Effects())
        if (effect && effect->gameObject().activeSelf()) at = effect->transform().position();
    return at;
}

}  // namespace

TEST_F(RocketFlight, EndsAtAWallOrAtItsRangeOrAtOnceAtTheMuzzle) {
    // Seconds follow from distance over speed: 12 / 10 = 1.2 and 30 / 10 = 3.0. The wall at the
    // muzzle stands at 0.001 because 0 already means no wall.
    struct Case {
        const char* what;
        float wall;       // distance of a wall ahead, 0: none
        double seconds;   // flight time at 10 units per second
        float endZ;
    } const cases[] = {
        {"a wall 12 units ahead", 12.f, 1.2, 12.f},
        {"open space: the whole range of 30", 0.f, 3.0, 30.f},
        {"a wall at the muzzle", 0.001f, 0.0, 0.f},
    };
    for (const Case& c : cases) {
        if (c.wall > 0.f) Wall(kMuzzle.z + c.wall);
        Launcher().ShootRocket(kMuzzle, Vector3::forward, engine::net::Network::localPlayerId());
        // Even with a wall at the muzzle the rocket is still alive straight after the launch; it
        // ends in a later step.
        ASSERT_EQ(Launcher().LiveRockets(), 1) << c.what;
        const double seconds = FlightSeconds(clients);
        // FlightSeconds advances in whole frames, so the measured time can only match to within a
        // few of them.
        EXPECT_NEAR(seconds, c.seconds, 2.5 * test::kFrame) << c.what;
        EXPECT_NEAR(LastExplosion().z, c.endZ, 0.05f) << c.what;
        // The wall has to go before the next case, or the one at 12 would stop the flight that
        // should cover all 30 units. The name check spares other box colliders in the scene.
        for (auto* wall : engine::Object::FindObjectsOfType<engine::BoxCollider>())
            if (wall->gameObject().name() == "Wall") engine::Object::DestroyImmediate(&wall->gameObject());
    }
}

TEST_F(RocketFlight, NoSpeedOrNoPathGoesOffAtOnceWhereItWasLaunched) {
    engine::GameObject& go = engine::Instantiate(Rocket::kTemplateName, kMuzzle);
    Rocket& rocket = *go.GetComponent<Rocket>();
    rocket._speed = 0.f;
    rocket.Launch(7, kMuzzle, Vector3::forward, engine::net::Network::localPlayerId(), Team::Alpha, engine::net::Network::time());
    // The rocket is expected to be destroyed during the step, after which the plain reference must
    // not be used; the handle turns false instead.
    const engine::Handle<Rocket> handle(rocket);
    clients.Step();
    EXPECT_FALSE(handle);
    // A flight without speed has no meaningful duration, so the position is checked for NaN and
    // infinity before its distance is.
    EXPECT_TRUE(Vector3::IsFinite(LastExplosion()));
    EXPECT_LT(Vector3::Distance(LastExplosion(), kMuzzle), 1e-3f);
}

TEST_F(RocketFlight, BrokenCallsAreRefusedAndCounted) {
    const int me = engine::net::Network::localPlayerId();
    auto* view = Launcher().GetComponent<engine::net::NetworkView>();
    // The counter is static and may already hold refusals, so the test compares the difference.
    const int before = *RocketShooting::sRefusedCalls;
    // Each of these three calls breaks one rule and is otherwise well formed, so every refusal has
    // a single cause. The results are read without a step in between: a call to All has already
    // run on the sender by then.
    view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, kMuzzle, Vector3::zero, std::int16_t{1}, me, Team::Alpha);
    view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, kMuzzle, Vector3::forward, std::int16_t{2}, me + 1, Team::Alpha);
    view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, kMuzzle, Vector3::forward, std::int16_t{3}, me,
              static_cast<Team>(9));
    EXPECT_EQ(Launcher().LiveRockets(), 0);
    EXPECT_EQ(*RocketShooting::sRefusedCalls - before, 3) << "a zero direction, an owner that is not the sender, no side";

    // The same call with valid arguments does start a rocket, which shows that the refusals came
    // from the broken values.
    view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, kMuzzle, Vector3::forward, std::int16_t{4}, me, Team::Alpha);
    ASSERT_EQ(Launcher().LiveRockets(), 1);
    Rocket& rocket = *engine::Object::FindObjectOfType<Rocket>();
    // The explosion point is a fraction of the path, kept within 0 to 1: -3 becomes 0, 5 becomes
    // 1, and NaN counts as the end of the path. A later call replaces the earlier value, as the
    // step from 0 back to 1 shows.
    rocket.ExplodeAt(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rocket.ExplosionT(), 1.f);
    rocket.ExplodeAt(-3.f);
    EXPECT_EQ(rocket.ExplosionT(), 0.f);
    rocket.ExplodeAt(5.f);
    EXPECT_EQ(rocket.ExplosionT(), 1.f);
}

namespace {

// Stands in for effects, network messages and aim at once, so one object fills every owner role of
// the weapon. It accepts each animation, which leaves the ammunition as the reason for a refusal.
struct FakeOwner final : IWeaponFX, IWeaponSync, IAiming {
    float GetShotDuration() override { return 0.f; }
    bool TryPlayReloadAnim(int) override { return true; }
    bool TryPlayShotFX(bool) override { return true; }
    void DrawBulletHoleDecal(const Vector3&, const Vector3&) override {}
    void FinishReloading() override { ++finished; }
    void SendShotMessage() override {}
    void SendReloadMessage() override { ++reloads; }
    void SendShotWithWallHitMessage(const Vector3&, const Vector3&) override {}
    engine::Ray GetAim() override { return engine::Ray(kMuzzle, Vector3::forward); }
    int finished = 0;
    int reloads = 0;
};

}  // namespace

TEST_F(RocketFlight, TheLauncherHoldsOneRocketAndSixtyInReserve) {
    FakeOwner owner;
    RocketWeapon weapon(engine::net::Network::localPlayerId(), owner, owner);
    EXPECT_EQ(weapon.Range, 999);
    EXPECT_EQ(weapon.GetAmmoState(), "1/60");
    EXPECT_FALSE(weapon.TryReload()) << "a rocket is loaded";
    EXPECT_TRUE(weapon.TryShoot(owner, 2.f, Team::Alpha));
    EXPECT_EQ(Launcher().LiveRockets(), 1);
    EXPECT_FALSE(weapon.TryShoot(owner, 2.1f, Team::Alpha)) << "nothing loaded until the reload finishes";
    // One shot was fired before the loop, so 60 more empty both the launcher and the reserve: 61
    // rockets in all. OnReloadingFinished must come before the shot, because a reload that was
    // only started loads nothing.
    for (int i = 0; i < RocketWeapon::kInitialReserve; ++i) {
        ASSERT_TRUE(weapon.ReloadIfNecessary());
        weapon.OnReloadingFinished();
        ASSERT_TRUE(weapon.TryShoot(owner, 3.f, Team::Alpha));
    }
    EXPECT_EQ(weapon.GetAmmoState(), "0/0");
    EXPECT_FALSE(weapon.TryReload()) << "the 61st reload finds no reserve";
    // The 60 messages come from the loop; the two refused TryReload calls sent none.
    EXPECT_EQ(owner.reloads, 60);
}

// Two clients: the shooter's rocket explodes at the same point everywhere and only the shooter deals
// its damage; a member's forged or broken calls start nothing and end nothing early.
TEST(RocketsOnTwoClients, EveryRocketEndsWithinItsFlightAndTheOtherClientDealsNoDamage) {
    test::ExplosionRoom room(2);
    ASSERT_TRUE(room.Start());
    auto& r = room.r.room();
    const int shooter = room.r.PlayerId(0), other = room.r.PlayerId(1);
    const Vector3 muzzle = test::ExplosionRoom::kSky;
    // At 10 units per second the rocket needs about 0.6 s to reach the pawn, well within its
    // range.
    const Vector3 target = muzzle + Vector3::forward * 6.f;
    for (int c = 0; c < 2; ++c) room.PlaceReceiver(c, 1, target);
    r.On(0, [&] { Launcher().ShootRocket(muzzle, Vector3::forward, shooter); });
    // Client 1 forges client 0's rocket, and sends broken ones of its own.
    r.On(1, [&] {
        auto* view = Launcher().GetComponent<engine::net::NetworkView>();
        // The owner named here is the shooter, but the sender is client 1, and that mismatch is
        // what gets the call refused.
        view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, muzzle, Vector3::forward, std::int16_t{5}, shooter, Team::Alpha);
        view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, muzzle, Vector3::zero, std::int16_t{6}, other, Team::Beta);
        const Vector3 nan(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f);
        view->Rpc(RocketShooting::kShootRocketRpc, engine::net::RpcTarget::All, muzzle, nan, std::int16_t{7}, other, Team::Beta);
    });
    // Exactly one live rocket on client 1 means that client 0's launch has arrived and that none
    // of the three bad launches started one there.
    ASSERT_TRUE(r.RunUntil([&] { return r.On(1, [] { return Launcher().LiveRockets() == 1; }); }));
    r.On(1, [&] {
        // An explosion point for client 0's rocket from client 1: the rocket's id is its only live one here.
        const Rocket* rocket = engine::Object::FindObjectOfType<Rocket>();
        // A failed ASSERT inside a lambda leaves only the lambda, not the whole test.
        ASSERT_NE(rocket, nullptr);
        // Others leaves out the sender, so this call is refused and counted on client 0 alone.
        Launcher().GetComponent<engine::net::NetworkView>()->Rpc(RocketShooting::kExplodeAtRpc, engine::net::RpcTarget::Others,
                                                                  rocket->Id(), 0.f);
    });
    const double flight = 30.0 / 10.0;
    bool gone = false;
    // The bound is the 3 s flight in frames plus 30 spare ones for delivery; a rocket that never
    // ends fails the check below instead of looping forever.
    for (int frame = 0; frame < static_cast<int>(flight / test::kFrame) + 30 && !gone; ++frame) {
        for (int c = 0; c < 2; ++c) room.PlaceReceiver(c, 1, target);
        r.Step();
        gone = r.On(0, [] { return Launcher().LiveRockets() == 0; }) && r.On(1, [] { return Launcher().LiveRockets() == 0; });
    }
    EXPECT_TRUE(gone) << "every rocket ended within its flight";
    EXPECT_GE(r.On(0, [] { return *RocketShooting::sRefusedCalls; }), 3) << "the forged and the broken launches";
    EXPECT_EQ(r.On(0, [] { return *RocketShooting::sRefusedCalls; }) +
                  r.On(1, [] { return *RocketShooting::sRefusedCalls; }),
              3 + 3 + 1) << "three launches refused on each client, and the foreign explosion point on client 0";
    EXPECT_GT(room.Dealt(0, 1), 0) << "the shooter's rocket met pawn 1";
    EXPECT_EQ(room.Dealt(1, 0), 0) << "client 1 deals nothing";
    // The damage has to travel to the other client before its health can be compared. Damage
    // applied twice would leave the health below the maximum less the amount dealt.
    r.Run(test::kDelivery);
    EXPECT_EQ(room.Health(1), PawnHealth::kMaxHealth - room.Dealt(0, 1)) << "damaged once, by the shooter";
}
