/*
 * Loads a real map and checks the first-person weapon models built under its camera: that each
 * weapon definition has one, that its ratings and clip lengths make sense, and that a weapon
 * switch draws the right model. The switch is triggered by raising the local player's event
 * directly, so no pawn has to be spawned. A separate test feeds broken model files to the loader
 * and reads the errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Bobbing.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "game/character/weapons/WeaponState.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/SceneNames.h"
#include "game/scenes/FirstPersonModelData.h"
#include "game/scenes/FirstPersonViewBuilder.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;

namespace {

// Registration happens once for the suite, because loading a map by name depends on it, while each
// test loads the map anew. A failed ASSERT in SetUp keeps the test body from running, so the tests
// can use the pointer without checking it.
class MapFirstPersonView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameSetup::RegisterAll(); }
    void SetUp() override {
        clients.engine().scenes().LoadNow(SceneNames::Map(1));
        switching = engine::Object::FindObjectOfType<WeaponSwitching>();
        ASSERT_NE(switching, nullptr);
    }

    test::ClientHarness clients{1};
    WeaponSwitching* switching = nullptr;
};

TEST_F(MapFirstPersonView, EveryWeaponHasAHiddenViewModelUnderTheMainCamera) {
    EXPECT_EQ(&switching->transform().parent()->gameObject(), &engine::Camera::main()->gameObject());
    EXPECT_NE(switching->GetComponent<Bobbing>(), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<WeaponState>(), nullptr);
    EXPECT_EQ(switching->gameObject().layer(), GameLayers::FPWeapons);
    const auto& definitions = WeaponParams::GetAll();
    // Equal counts, together with a model found for each id below, leave no room for a weapon
    // without a model or for a surplus one.
    EXPECT_EQ(FpsWeaponModel::GetAll().size(), definitions.size()) << "one model per weapon";
    for (const auto& definition : definitions) {
        SCOPED_TRACE(definition->Name);
        const FpsWeaponModel* model = FpsWeaponModel::Find(definition->weaponId);
        ASSERT_NE(model, nullptr);
        // Models start hidden; the switch test below expects the drawn one to be active.
        EXPECT_FALSE(model->gameObject().activeSelf());
        EXPECT_EQ(model->transform().parent(), &switching->transform());
        EXPECT_GT(model->GetShotDuration(), 0.f);
        EXPECT_FLOAT_EQ(model->GetComponent<engine::ClipPlayer>()->length(FpsWeaponModel::kThrowAnimName),
                        FirstPersonViewBuilder::kThrowAnimLength);
        // A reload exists for every weapon with a clip: whole, or shell by shell.
        if (!definition->isKnife) {
            // Only the sum is checked, since a weapon may have just one of the two reloads and the
            // other may then be 0.
            EXPECT_GT(model->ReloadDuration() + model->ReloadOnceDuration(), 0.f);
        }
    }
}

TEST_F(MapFirstPersonView, WeaponRatingsComeOutFiniteAndInRangeForEveryWeaponButTheKnife) {
    for (const auto& definition : WeaponParams::GetAll()) {
        SCOPED_TRACE(definition->Name);
        const WeaponSpecs specs = WeaponSpecs::Get(definition->weaponId);
        EXPECT_GT(specs.FireDuration(), 0.f);
        // The knife has to give finite numbers as well, so a division by zero in a rating would be
        // noticed, but it is exempt from the range of 0 to 1.
        for (const float rating : {specs.Accuracy01(), specs.Range01(), specs.FireRate01(), specs.MagazineSize01(),
                                   specs.ReloadSpeed01(), specs.DamagePerShot01()}) {
            EXPECT_TRUE(std::isfinite(rating)) << rating;
            if (!definition->isKnife) {
                EXPECT_GE(rating, 0.f);
                EXPECT_LE(rating, 1.f);
            }
        }
    }
}

TEST_F(MapFirstPersonView, TheLocalPawnsWeaponSwitchDrawsItsModelAndTheKnifeIsFlagged) {
    PawnShooting::LocalPlayerWeaponSwitched->Raise(WeaponId::Knife);
    ASSERT_NE(switching->CurrentWeapon(), nullptr);
    EXPECT_EQ(switching->CurrentWeapon()->weaponId(), WeaponId::Knife);
    EXPECT_TRUE(switching->CurrentWeapon()->gameObject().activeSelf());
    EXPECT_TRUE(switching->_isCurrentWeaponKnife->Value());
    // The second switch shows that the knife flag is cleared again and not merely set once.
    PawnShooting::LocalPlayerWeaponSwitched->Raise(WeaponId::Shotgun);
    EXPECT_FALSE(switching->_isCurrentWeaponKnife->Value());
    // The shotgun is asked for its shot a second after the switch, and by then it has to accept.
    clients.RunFor(1.f);
    EXPECT_TRUE(switching->CurrentWeapon()->TryPlayShot(false));
}

// Each file has one fault, and the error must name the file and the full path of the field.
// Indices count from 0, so clips[1].name is the name of the second clip.
TEST(FirstPersonModelData, MalformedFileIsAnErrorNamingFileAndField) {
    test::ClientHarness clients{1};
    engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/firstperson/broken");
    struct Case {
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"MissingId", "weaponId"},         {"RepeatedClip", "clips[1].name"}, {"NegativeLength", "clips[0].length"},
        {"NamelessClip", "clips[1].name"}, {"TextLength", "clips[0].length"},
    };
    for (const auto& c : cases) {
        try {
            engine::Resources::Load<FirstPersonModelData>(std::string(FirstPersonModelData::kFolder) + "/" + c.file);
            // Reached only if the load returned. ADD_FAILURE does not leave the test, so the
            // remaining files are still tried.
            ADD_FAILURE() << c.file << ": no error";
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            // The field is searched for with its quotes, so a longer path that merely contains it
            // does not pass.
            EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
        }
    }
}

}  // namespace
