/*
 * Checks how weapon definitions and third-person configs are loaded, sorted, looked up and
 * rejected. Small asset folders, chosen with Resources::SetRoot, supply the sorting and error
 * cases, and one test walks the game's own data. The root must be set before the first GetAll,
 * because a loaded list is kept and a later change of root no longer affects it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/character/weapons/TPWeaponConfig.h"
#include "game/character/weapons/WeaponParams.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace torvex;
using engine::AssetError;
using engine::Resources;

namespace {

const std::string kWeaponAssets = std::string(TORVEX_TEST_ASSETS_DIR) + "/weapons";

std::vector<std::string> FileNames(const std::vector<engine::AssetRef<WeaponParams>>& all) {
    std::vector<std::string> names;
    for (const auto& d : all) names.push_back(d->name());
    return names;
}

TEST(WeaponParams, SortsKnifeFirstThenByPriceThenByNameKeepingFileOrderAmongEquals) {
    test::ClientHarness clients{1};
    Resources::SetRoot(kWeaponAssets + "/sorting");
    const auto& all = WeaponParams::GetAll();
    // The prefixes a to e give the file order, so the result shows each rule: the knife leads,
    // c_Omega precedes the Alphas by price although its name sorts later, and b_Alpha stays ahead
    // of d_Alpha because equal entries keep their file order.
    EXPECT_EQ(FileNames(all), (std::vector<std::string>{"e_Knife", "c_Omega", "b_Alpha", "d_Alpha", "a_Beta"}));
    EXPECT_EQ(&WeaponParams::GetAll(), &all) << "loaded once and kept";
    ASSERT_NE(WeaponParams::Find(WeaponId::CQ16), nullptr);
    EXPECT_EQ(WeaponParams::Find(WeaponId::CQ16)->name(), "b_Alpha") << "the first in sorted order";
    EXPECT_EQ(WeaponParams::Find(WeaponId::HMG), nullptr);
}

TEST(WeaponParams, RandomDrawsEveryDefinitionTheKnifeIncluded) {
    test::ClientHarness clients{1};
    Resources::SetRoot(kWeaponAssets + "/sorting");
    std::set<std::string> drawn;
    // With five definitions drawn evenly, the chance that 200 draws miss one is about 2 in 10^19,
    // so the test does not depend on luck.
    for (int i = 0; i < 200; ++i) drawn.insert(WeaponParams::Random()->name());
    EXPECT_EQ(drawn.size(), WeaponParams::GetAll().size());
}

TEST(WeaponParams, DamagePerShotIsEveryPelletsOrUnlimited) {
    WeaponParams shotgun;
    shotgun.bullets = 48;
    shotgun.bulletsPerShot = 8;
    shotgun.damagePerSingleBullet = 11;
    // Damage is pellets times damage for each, 8 * 11 = 88; the 48 bullets in the magazine play no
    // part.
    EXPECT_FLOAT_EQ(shotgun.Damage(), 88.f);
    EXPECT_EQ(shotgun.DamagePerBullet(), 11);
    // A count of -1 stands for unlimited ammunition and gives the largest float, whatever the
    // pellets do.
    shotgun.bullets = -1;
    EXPECT_EQ(shotgun.Damage(), std::numeric_limits<float>::max());
    shotgun.bullets = 1;
    shotgun.bulletsPerShot = std::numeric_limits<int>::max();
    shotgun.damagePerSingleBullet = std::numeric_limits<int>::max();
    // The product of two largest ints is about 4.61e18, far beyond an int, so it has to be
    // computed in a wider type.
    EXPECT_GT(shotgun.Damage(), 4e18f) << "the product does not wrap";
}

TEST(WeaponParams, MalformedDefinitionIsAnErrorNamingFileAndField) {
    test::ClientHarness clients{1};
    Resources::SetRoot(kWeaponAssets + "/broken");
    struct Case {
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"NoPellets", "bulletsPerShot"}, {"UnknownId", "weaponId"},        {"MissingId", "weaponId"},
        {"BadSlot", "Slot"},             {"NegativeSpread", "spread"},     {"TextDamage", "damagePerSingleBullet"},
    };
    // Files are loaded one at a time, since GetAll would stop at the first error and hide the
    // others. Getting past Load without an exception is itself the failure.
    for (const auto& c : cases) {
        try {
            Resources::Load<WeaponParams>(std::string("WeaponParams/") + c.file);
            ADD_FAILURE() << c.file << ": no error";
        } catch (const AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            // The field is searched for with its quotation marks, so a bare mention of the word is
            // not enough.
            EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
        }
    }
    EXPECT_THROW(WeaponParams::GetAll(), AssetError) << "loading the folder fails on the first broken file";
}

// The game's own data: every weapon has one definition and one third-person config.
TEST(WeaponData, EveryWeaponHasOneDefinitionAndOneThirdPersonConfig) {
    test::ClientHarness clients{1};
    // This list is kept by hand: a new weapon has to be added here as well, or the size checks
    // fail.
    const WeaponId ids[] = {WeaponId::CQ16,       WeaponId::Carbine, WeaponId::AMRifle,      WeaponId::SCRifle,
                            WeaponId::PDR,        WeaponId::Shotgun, WeaponId::Knife,        WeaponId::Pistol,
                            WeaponId::Pistol2,    WeaponId::TwoPistols, WeaponId::Smg,       WeaponId::ShotgunRound,
                            WeaponId::QK,         WeaponId::Sniper,  WeaponId::Slugger,      WeaponId::Blaster,
                            WeaponId::HMG};
    const auto& all = WeaponParams::GetAll();
    // Equal sizes together with a successful Find for each of the 17 ids leave no room for a
    // second definition of any weapon.
    EXPECT_EQ(all.size(), std::size(ids));
    EXPECT_TRUE(all.front()->isKnife);
    for (const WeaponId id : ids) {
        SCOPED_TRACE(std::string(WeaponIdName(id)));
        const auto definition = WeaponParams::Find(id);
        ASSERT_NE(definition, nullptr);
        // The flag is checked both ways: the knife must have it and no other weapon may, since
        // sorting puts flagged definitions first.
        EXPECT_EQ(definition->isKnife, id == WeaponId::Knife);
        EXPECT_FALSE(definition->Name.empty());
        EXPECT_LE(definition->range, WeaponParams::MaxRange);
        EXPECT_LE(definition->spread, WeaponParams::MaxSpread);
        const auto config = TPWeaponConfig::Find(id);
        ASSERT_NE(config, nullptr);
        ASSERT_NE(config->animationController, nullptr);
        // Layer 1 exists only if there are at least two, as counting starts at 0.
        EXPECT_GE(config->animationController->layers().size(), 2u) << "climbing and death switch layer 1 off";
    }
    EXPECT_EQ(TPWeaponConfig::GetAll().size(), std::size(ids));
}

TEST(TPWeaponConfig, AnEmptyListIsLookedForAgainAndAFoundOneIsKept) {
    namespace fs = std::filesystem;
    test::ClientHarness clients{1};
    // The root has to be remembered before it is replaced, because the second half of the test
    // returns to the game's data.
    const std::string gameAssets = Resources::root();
    const test::TempFolder folder("tpconfigs");
    const fs::path& empty = folder.path();
    // The config folder exists but holds nothing, so the lookup gives an empty list rather than
    // failing on a missing folder.
    fs::create_directories(empty / "TPWeaponConfigs");
    Resources::SetRoot(empty.string());
    EXPECT_TRUE(TPWeaponConfig::GetAll().empty());
    EXPECT_EQ(TPWeaponConfig::Find(WeaponId::CQ16), nullptr);

    Resources::SetRoot(gameAssets);
    // The earlier empty result was not kept: the same call now finds the configs under the
    // restored root.
    const auto& found = TPWeaponConfig::GetAll();
    EXPECT_FALSE(found.empty());
    EXPECT_NE(TPWeaponConfig::Find(WeaponId::CQ16), nullptr);

    Resources::SetRoot(empty.string());
    EXPECT_EQ(TPWeaponConfig::GetAll().size(), found.size()) << "kept, not looked for again";
    // With an error code remove_all reports failure through it instead of throwing, so a failed
    // cleanup does not fail the test.
    std::error_code ignored;
    fs::remove_all(empty, ignored);
}

}  // namespace
