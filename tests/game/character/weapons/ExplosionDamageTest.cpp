#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/Grenade.h"
#include "game/foundation/TouchInput.h"
#include "game/match/NetEvent.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/character/weapons/ExplosionRoom.h"

using namespace torvex;
using engine::Vector3;
using test::ExplosionRoom;

namespace {

// One explosion of client 0's local player at `centre`.
void Blast(ExplosionRoom& room, const Vector3& centre, float range, int damage) {
    const int owner = room.r.PlayerId(0);
    room.r.room().On(0, [&] { ExplosionDamage::Damage(centre, range, damage, owner, Team::Unassigned, true); });
}

}  // namespace

TEST(ExplosionDamage, DropOffIsZeroBeyondTheRangeEvenInsideTheFullDamageDistance) {
    EXPECT_EQ(ExplosionDamage::DamageAt(2.f, 10.f, 33), 33);
    EXPECT_EQ(ExplosionDamage::DamageAt(2.5f, 2.f, 33), 0);
    EXPECT_EQ(ExplosionDamage::DamageAt(2.f, 2.f, 33), 33);
}

// The receiver of client 1's pawn takes each blast of client 0's local player; walls are client 0's.
TEST(ExplosionDamage, TheDamageTableOfOneGrenade) {
    ExplosionRoom room(2);
    ASSERT_TRUE(room.Start());
    const Vector3 at = ExplosionRoom::kSky;
    room.PlaceReceiver(0, 1, at);
    struct Case {
        const char* what;
        float distance;
        float range;
        bool wall;
        int damage;
    };
    const Case cases[] = {
        {"2 units: full damage", 2.f, 10.f, false, 33},
        {"6.5 units: 16.5 rounds to the even 16", 6.5f, 10.f, false, 16},
        {"10.5 units: out of range", 10.5f, 10.f, false, 0},
        {"a wall between the sight point and a receiver 1 unit away", 1.f, 10.f, true, 0},
        {"a range of 2 at 2.5 units", 2.5f, 2.f, false, 0},
    };
    for (const Case& c : cases) {
        const Vector3 centre = at + Vector3::right * c.distance;
        engine::GameObject* wall = nullptr;
        if (c.wall)
            room.r.room().On(0, [&] {
                wall = &engine::GameObject::Create("Wall");
                wall->transform().SetPosition(at + Vector3(c.distance * 0.5f, 1.f, 0.f));
                wall->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f, 1.f, 4.f));
            });
        const int before = room.Dealt(0, 1);
        Blast(room, centre, c.range, 33);
        EXPECT_EQ(room.Dealt(0, 1) - before, c.damage) << c.what;
        if (wall) room.r.room().On(0, [&] { engine::Object::DestroyImmediate(wall); });
    }
}

TEST(ExplosionDamage, OnlyTheOwnersClientDealsIt) {
    ExplosionRoom room(2);
    ASSERT_TRUE(room.Start());
    room.PlaceReceiver(1, 0, ExplosionRoom::kSky);
    const int owner = room.r.PlayerId(0);
    // Client 1 sees client 0's explosion beside client 0's pawn; its local player did not cause it.
    room.r.room().On(1, [&] { ExplosionDamage::Damage(ExplosionRoom::kSky, 10.f, 33, owner, Team::Unassigned, true); });
    EXPECT_EQ(room.Dealt(1, 0), 0);
}

// The local player's own pawn dies in its own blast, and its death sets off a second explosion from
// inside the first: every receiver is hit once by each.
TEST(ExplosionDamage, AnExplosionSetOffInsideAnotherNeitherSkipsNorHitsTwice) {
    ExplosionRoom room(3);
    ASSERT_TRUE(room.Start());
    const Vector3 centre = ExplosionRoom::kSky;
    room.PlaceReceiver(0, 0, centre);
    room.PlaceReceiver(0, 1, centre + Vector3::right * 5.f);
    room.PlaceReceiver(0, 2, centre + Vector3::right * 30.f);
    const int owner = room.r.PlayerId(0);
    const Vector3 second = centre + Vector3::right * 17.5f;   // 12.5 from pawns 1 and 2
    int nested = 0;
    room.r.room().On(0, [&] {
        GameEvents::LocalPlayerWasKilledBy->Add(&nested, [&](int) {
            ++nested;
            ExplosionDamage::Damage(second, 15.f, 24, owner, Team::Unassigned, false);
        });
    });
    // 150 at the centre kills the own pawn; 5 units away the drop-off over 3..20 leaves 132.
    Blast(room, centre, 20.f, 150);
    EXPECT_EQ(nested, 1);
    // The second blast gives 24 x (1 - 9.5 / 12) = 5 to each of the other two.
    EXPECT_EQ(room.Dealt(0, 1), 132 + 5);
    EXPECT_EQ(room.Dealt(0, 2), 5) << "pawn 2 is out of the first blast's range";
    room.r.room().On(0, [&] { GameEvents::LocalPlayerWasKilledBy->Remove(&nested); });
}

// The fuse runs on the network clock: both clients show the explosion in their first frame past the
// thrower's detonation time, and only the thrower's client turns it into damage.
TEST(ExplosionDamage, AThrownGrenadeGoesOffOnBothClientsInOneNetworkTimeFrameAndHitsItsVictimOnce) {
    ExplosionRoom room(2);
    ASSERT_TRUE(room.Start());
    auto& rooms = room.r.room();
    const Vector3 blast = ExplosionRoom::kSky;
    // The pawns fall through the open sky, so they are put back before every frame that matters.
    const auto place = [&] {
        for (int c = 0; c < 2; ++c) {
            room.PlaceReceiver(c, 1, blast + Vector3(2.f, 0.f, 0.f));
            room.PlaceReceiver(c, 0, blast + Vector3(0.f, 0.f, 60.f));   // the thrower out of its own blast
        }
    };
    test::ReceivedEvents received(rooms, 1, room.views[1]);
    rooms.On(0, [&] {
        for (std::string_view button : TouchInput::kButtonNames) TouchInput::SetButton(button, false);
        auto& shooting = test::RoundRoom::Part<PawnShooting>(room.views[0]);
        shooting.SetHasGrenades(true);
        shooting.InitWeapons({WeaponId::Knife});
    });
    rooms.Run(60);   // the knife is drawn
    rooms.On(0, [] { TouchInput::SetButton(PawnShooting::kThrowGrenadeButton, true); });
    rooms.Step();
    rooms.On(0, [] { TouchInput::SetButton(PawnShooting::kThrowGrenadeButton, false); });
    const auto grenade = [] { return engine::Object::FindObjectOfType<Grenade>(); };
    ASSERT_TRUE(rooms.RunUntil([&] { return rooms.On(0, grenade) && rooms.On(1, grenade); }));

    double detonation[2];
    for (int c = 0; c < 2; ++c)
        rooms.On(c, [&] {
            // Each client flies its own copy; pinned beside the victim, only the fuse is compared.
            Grenade& g = *grenade();
            g.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
            g.transform().SetPosition(blast);
            detonation[c] = g.DetonationTime();
        });
    EXPECT_DOUBLE_EQ(detonation[0], detonation[1]);

    const auto shown = [] {
        int n = 0;
        for (const auto& effect : ExplosionPool::Find()->Effects()) n += effect && effect->gameObject().activeSelf();
        return n > 0;
    };
    double shownAt[2] = {-1.0, -1.0}, frameBefore[2] = {-1.0, -1.0};
    for (int frame = 0; frame < 60 * 6 && (shownAt[0] < 0.0 || shownAt[1] < 0.0); ++frame) {
        place();
        double before[2];
        for (int c = 0; c < 2; ++c) before[c] = rooms.On(c, [] { return engine::net::Network::time(); });
        rooms.Step();
        for (int c = 0; c < 2; ++c)
            if (shownAt[c] < 0.0 && rooms.On(c, shown)) {
                shownAt[c] = rooms.On(c, [] { return engine::net::Network::time(); });
                frameBefore[c] = before[c];
            }
    }
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_GE(shownAt[c], 0.0) << "no explosion shown";
        EXPECT_GE(shownAt[c], detonation[c]);
        EXPECT_LT(frameBefore[c], detonation[c]) << "shown in the first frame past the fuse, not later";
    }
    rooms.Run(test::kDelivery);
    EXPECT_EQ(received.Count(NetEvent::TakeDamage), 1);
    EXPECT_EQ(room.Health(1), 100 - 33) << "33 at 2 units, once";
}
