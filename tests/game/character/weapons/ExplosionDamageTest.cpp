#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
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
