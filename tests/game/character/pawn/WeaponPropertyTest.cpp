/*
 * Writes player properties on client 1 and checks what client 0 then makes of them for that pawn.
 * Two answers are compared: the model really in hand, and the weapon GetCurrentWeapon reads from
 * the properties, which part company once a value is refused. Reads go through room().On, which
 * picks the client, and come some steps after the write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/net/Network.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/match/QuorelCallbacks.h"
#include "tests/game/character/pawn/RoundRoom.h"

using namespace torvex;
using engine::net::Network;
using engine::net::PropertyValue;

namespace {

// Client 1's pawn as client 0 sees it, while client 1 writes its "w" by hand.
class WeaponProperty : public ::testing::Test {
protected:
    void SetUp() override {
        // The service's notifications reach the pawns through the match's hub.
        for (int i = 0; i < room().size(); ++i)
            room().On(i, [] { engine::GameObject::Create("Quorel").AddComponent<QuorelCallbacks>(); });
        ASSERT_TRUE(round.Start());
        viewId = round.Spawn(1);
        ownerId = round.match.PlayerId(1);
    }
    // Ten steps give the change time to reach client 0, so a caller can read the outcome straight
    // away.
    void Publish(const std::string& key, PropertyValue value) {
        room().On(1, [&] { Network::SetLocalPlayerProperties({{key, std::move(value)}}); });
        room().Run(10);
    }
    // Finds the pawn by view id in whichever client is current, so it is called only inside
    // room().On.
    PawnWeaponModels& Models() { return test::RoundRoom::Part<PawnWeaponModels>(viewId); }
    // What client 0 shows of client 1: the model's name ("" for none) and GetCurrentWeapon.
    std::string ModelShown() {
        return room().On(0, [&] {
            engine::GameObject* model = Models().currentWeaponModel();
            return model ? model->name() : std::string();
        });
    }
    WeaponId NamedWeapon() {
        return room().On(0, [&] {
            const auto owner = Network::FindPlayer(ownerId);
            return PawnWeaponModels::GetCurrentWeapon(owner ? &*owner : nullptr);
        });
    }
    // The instance id tells a rebuilt model from a kept one of the same name; 0 stands for no
    // model.
    int ModelId() {
        return room().On(0, [&] {
            engine::GameObject* model = Models().currentWeaponModel();
            return model ? model->GetInstanceID() : 0;
        });
    }
    test::RoomHarness& room() { return round.room(); }

    test::RoundRoom round{2};
    int viewId = 0;
    int ownerId = 0;
};

TEST_F(WeaponProperty, TheOwnersWeaponInHandShowsOnTheOtherClient) {
    // This room has no loadouts: the owner took nothing in hand, so "w" is absent at the attach.
    ASSERT_FALSE(room().On(1, [] { return Network::localPlayer().customProperties.contains("w"); }));
    EXPECT_EQ(ModelShown(), "") << "absent: no weapon shown";
    // CQ16 is the answer without a usable value, so it does not mean that a CQ16 is shown.
    EXPECT_EQ(NamedWeapon(), WeaponId::CQ16);

    struct Step {
        const char* what;
        std::string key;
        PropertyValue value;
        std::string shown;     // the model on client 0 afterwards
        WeaponId named;        // GetCurrentWeapon of the owner afterwards
        bool rebuilt;          // a new model instance
        int refused;           // values refused so far on client 0
    };
    // The rows build on each other in one room: the Shotgun of the first stays in hand to the end,
    // and refused is a running total, so the absent value leaves it at 3. Text is refused even
    // when it spells a weapon's name. The second row writes another key, yet the model is rebuilt.
    const Step steps[] = {
        {"valid", "w", static_cast<std::uint8_t>(WeaponId::Shotgun), "tpw_Shotgun", WeaponId::Shotgun, true, 0},
        {"only k changed", "k", 3, "tpw_Shotgun", WeaponId::Shotgun, true, 0},
        {"no config (15 is no weapon)", "w", static_cast<std::uint8_t>(15), "tpw_Shotgun", WeaponId::CQ16, false, 1},
        {"text", "w", std::string("Sniper"), "tpw_Shotgun", WeaponId::CQ16, false, 2},
        {"200", "w", static_cast<std::uint8_t>(200), "tpw_Shotgun", WeaponId::CQ16, false, 3},
        {"absent", "w", PropertyValue{}, "tpw_Shotgun", WeaponId::CQ16, false, 3},
    };
    // The counter is static and may already hold refusals, so only the difference to this reading
    // counts.
    const int refusedBefore = room().On(0, [] { return PawnWeaponModels::RefusedWeaponValues(); });
    for (const auto& s : steps) {
        const int before = ModelId();
        Publish(s.key, s.value);
        EXPECT_EQ(ModelShown(), s.shown) << s.what;
        EXPECT_EQ(NamedWeapon(), s.named) << s.what;
        EXPECT_EQ(ModelId() != before, s.rebuilt) << s.what;
        EXPECT_EQ(room().On(0, [&] { return Models().currentWeapon(); }), WeaponId::Shotgun)
            << s.what << ": a value without a model is not taken as the weapon shown";
        EXPECT_EQ(room().On(0, [] { return PawnWeaponModels::RefusedWeaponValues(); }) - refusedBefore, s.refused) << s.what;
    }
}

TEST_F(WeaponProperty, OwnersOwnModelStaysHiddenWhileItLives) {
    // No property is written by hand here: the change on the owner's client has to reach client 0
    // by itself.
    room().On(1, [&] { Models().ChangeWeaponModel(WeaponId::Sniper); });   // as its shooting does
    room().Run(10);
    EXPECT_EQ(ModelShown(), "tpw_Sniper");
    EXPECT_EQ(NamedWeapon(), WeaponId::Sniper);
    const bool shown = room().On(1, [&] {
        engine::GameObject* model = Models().currentWeaponModel();
        return model && model->activeInHierarchy();
    });
    // The same pawn answers differently by client: hidden for its owner, active for client 0.
    EXPECT_FALSE(shown);
    EXPECT_TRUE(room().On(0, [&] {
        engine::GameObject* model = Models().currentWeaponModel();
        return model && model->activeInHierarchy();
    }));
}

}  // namespace
