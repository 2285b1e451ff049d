/*
 * Checks the figures a weapon is presented with: raw ones such as damage, fire rate and reload
 * time, and ratings that compare them with the best among the weapons. The figures join two
 * sources, the weapon definitions under the Resources root and the clip lengths of the
 * first-person models, so a test sets the root and wakes its models before it asks for specs. That
 * order matters because bests gathered early are kept and not worked out again. The rounding, fire
 * rate and magazine helpers are also called directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "tests/game/character/weapons/ViewModelFixture.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::AnimationClip;
using engine::ClipPlayer;
using engine::GameObject;

namespace {

// A first-person model of the weapon whose clips have these names and lengths.
FpsWeaponModel& MakeModel(WeaponId id, std::initializer_list<test::NamedClip> clips) {
    // The object stays inactive while it is put together, so the model wakes only at the last
    // SetActive, when its clips and weapon id are already in place.
    auto& go = GameObject::Create(std::string(WeaponIdName(id)) + "Model");
    go.SetActive(false);
    auto& player = go.AddComponent<ClipPlayer>();
    for (const auto& c : clips) player.AddClip(AnimationClip::Create(c.length), c.name);
    auto& model = go.AddComponent<FpsWeaponModel>();
    model._weaponId = id;
    go.SetActive(true);
    return model;
}

class WeaponSpecsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/weapons/rated"); }
    void MakeAllModels() {
        MakeModel(WeaponId::CQ16, {{"Fire", 0.1f}, {"Reload", 2.f}, {"Ready", 0.5f}});
        // Shell by shell: start, one load per shot, finish; the pump counts in both fire and reload.
        MakeModel(WeaponId::Shotgun, {{"Fire", 0.5f}, {"Pump", 0.5f}, {"MoveToReload", 0.3f},
                                      {"ReloadOnce", 0.4f}, {"ReloadLast", 0.5f}});
        // The 9 s of fire2 would show up as the fire duration if that clip were matched by
        // mistake.
        MakeModel(WeaponId::Sniper, {{"Shot_A1", 1.25f}, {"fire2", 9.f}, {"Reload", 3.f}});
        // Clips this short would win both bests if the knife counted: 1 / 0.01 is 100 shots a
        // second against the rifle's 10, and 0.1 s beats its 2 s reload.
        MakeModel(WeaponId::Knife, {{"Fire", 0.01f}, {"Reload", 0.1f}});
    }
    test::ClientHarness clients{1};
};

TEST_F(WeaponSpecsTest, FirstPersonModelsTakeTheirDurationsFromClipNames) {
    MakeAllModels();
    const FpsWeaponModel* shotgun = FpsWeaponModel::Find(WeaponId::Shotgun);
    ASSERT_NE(shotgun, nullptr);
    // One shot is Fire 0.5 plus Pump 0.5.
    EXPECT_FLOAT_EQ(shotgun->FireDuration(), 1.f);
    EXPECT_FLOAT_EQ(shotgun->ReloadDuration(), 0.5f) << "no whole reload clip, only the pump";
    EXPECT_FLOAT_EQ(shotgun->ReloadStartDuration(), 0.3f);
    EXPECT_FLOAT_EQ(shotgun->ReloadOnceDuration(), 0.4f);
    EXPECT_FLOAT_EQ(shotgun->ReloadFinishDuration(), 0.5f);
    EXPECT_FLOAT_EQ(FpsWeaponModel::Find(WeaponId::Sniper)->FireDuration(), 1.25f) << "\"a1\" is a fire clip, \"fire2\" is not";
    EXPECT_EQ(FpsWeaponModel::GetAll().size(), 4u);
    EXPECT_EQ(FpsWeaponModel::Find(WeaponId::HMG), nullptr);
}

// Bests over the rifle, shotgun and sniper (the knife never counts): magazine 30, range 100, worst
// spread 0.08, damage 90, fire rate 10, reload 2.0 to 3.3 s.
TEST_F(WeaponSpecsTest, RatingsMatchHandComputedValues) {
    // The models must be awake before the first Get below, or the bests would lack their fire
    // rates and reload times.
    MakeAllModels();
    struct Expect {
        WeaponId id;
        float damage, range, fireRate, reload;
        int magazine;
        float accuracy01, range01, fireRate01, magazine01, reload01, damage01;
    };
    // Ratings are mostly shares of the best: range 80 / 100 is 0.8. The slowest reload still rates
    // 0.15 rather than 0, while the shotgun's fire rate of 1 / 10 keeps its plain 0.1.
    const Expect cases[] = {
        // 0.1 s per shot: 10 per second; 2 s reload, the fastest.
        {WeaponId::CQ16, 25.f, 80.f, 10.f, 2.f, 30, 0.75f, 0.8f, 1.f, 1.f, 1.f, 25.f / 90.f},
        // 44 bullets of 8 pellets: 5 shots. Reload 0.3 + (0.5 + 0.5) + 5 x 0.4 = 3.3 s, the slowest.
        {WeaponId::Shotgun, 80.f, 20.f, 1.f, 3.3f, 5, 0.15f, 0.2f, 0.1f, 5.f / 30.f, 0.15f, 80.f / 90.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(WeaponIdName(c.id)));
        const WeaponSpecs s = WeaponSpecs::Get(c.id);
        EXPECT_FLOAT_EQ(s.DamagePerShot(), c.damage);
        EXPECT_FLOAT_EQ(s.Range(), c.range);
        EXPECT_FLOAT_EQ(s.FireRate(), c.fireRate);
        EXPECT_FLOAT_EQ(s.ReloadDuration(), c.reload);
        EXPECT_EQ(s.MagazineSize(), c.magazine);
        EXPECT_NEAR(s.Accuracy01(), c.accuracy01, 1e-5f);
        EXPECT_NEAR(s.Range01(), c.range01, 1e-5f);
        EXPECT_NEAR(s.FireRate01(), c.fireRate01, 1e-5f);
        EXPECT_NEAR(s.MagazineSize01(), c.magazine01, 1e-5f);
        EXPECT_NEAR(s.ReloadSpeed01(), c.reload01, 1e-5f);
        EXPECT_NEAR(s.DamagePerShot01(), c.damage01, 1e-5f);
    }
    EXPECT_EQ(WeaponSpecs::Get(WeaponId::CQ16).Name(), "Rifle");
    EXPECT_EQ(WeaponSpecs::Get(WeaponId::CQ16).Icon(), "icon_rifle");

    // The knife is rated against the others' bests, so its ratings may leave 0..1.
    const WeaponSpecs knife = WeaponSpecs::Get(WeaponId::Knife);
    // 500 damage over the best of 90 is about 5.56, which is not cut down to 1.
    EXPECT_NEAR(knife.DamagePerShot01(), 500.f / 90.f, 1e-4f);
    EXPECT_FLOAT_EQ(knife.Accuracy01(), WeaponSpecs::MinPossibleValue);
}

TEST_F(WeaponSpecsTest, BestsGatheredBeforeAnyModelWokeStayAndNoRatingIsNaN) {
    // This request gathers the bests while there is no model to give a fire rate or reload time.
    const WeaponSpecs early = WeaponSpecs::Get(WeaponId::CQ16);
    MakeAllModels();
    const WeaponSpecs later = WeaponSpecs::Get(WeaponId::CQ16);
    // Both bests still hold their starting values, so a plain division by the best fire rate would
    // give infinity or NaN.
    EXPECT_FLOAT_EQ(WeaponSpecs::bests().bestFireRate, 0.f);
    EXPECT_EQ(WeaponSpecs::bests().bestReloadDuration, std::numeric_limits<float>::max());
    for (const WeaponSpecs* s : {&early, &later})
        for (float rating : {s->Accuracy01(), s->Range01(), s->FireRate01(), s->MagazineSize01(), s->ReloadSpeed01(),
                             s->DamagePerShot01()})
            EXPECT_TRUE(std::isfinite(rating)) << rating;
    EXPECT_FLOAT_EQ(later.FireRate01(), 0.f) << "nothing to compare the fire rate with";
}

TEST(WeaponSpecsRatios, WeaponsAllAlikeRateFullyRatherThanNaN) {
    test::ClientHarness clients{1};
    // No spread anywhere and a single model: the accuracy and reload comparisons have nothing to divide by.
    engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/weapons/sorting");
    // With one model the fastest and slowest reload are the same 1 s, so the range to compare
    // within is zero wide.
    MakeModel(WeaponId::Smg, {{"Fire", 0.1f}, {"Reload", 1.f}});
    const WeaponSpecs smg = WeaponSpecs::Get(WeaponId::Smg);
    EXPECT_FLOAT_EQ(smg.Accuracy01(), 1.f);
    EXPECT_FLOAT_EQ(smg.ReloadSpeed01(), 1.f);
    // An absent weapon must not pick up the full accuracy given when all are alike; it rates 0.
    const WeaponSpecs missing = WeaponSpecs::Get(WeaponId::HMG);
    EXPECT_FLOAT_EQ(missing.Accuracy01(), 0.f);
    EXPECT_FLOAT_EQ(missing.DamagePerShot01(), 0.f);
}

TEST(WeaponSpecsRounding, RoundsToOneDecimalWithHalvesToEven) {
    // 0.25 and 0.75 are exact in binary, so times ten they are true halves: 2.5 goes to the even 2
    // and 7.5 to the even 8.
    EXPECT_FLOAT_EQ(WeaponSpecs::Round(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(WeaponSpecs::Round(0.75f), 0.8f);
    EXPECT_FLOAT_EQ(WeaponSpecs::FireRateFromDuration(0.3f), 3.3f);
    EXPECT_FLOAT_EQ(WeaponSpecs::FireRateFromDuration(0.f), 0.f) << "no fire clip, no rate (not infinity)";
    // The value that stands for no reload time must come through unchanged; multiplying it by ten
    // would overflow to infinity.
    EXPECT_EQ(WeaponSpecs::Round(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
}

TEST(WeaponSpecsMagazine, CountsWholeShotsAndNeverGoesNegative) {
    WeaponParams p;
    struct Case {
        int bullets, pellets, shots;
    };
    // 44 / 8 is 5.5 and counts as 5 shots, since a part shot can't be fired. Zero pellets count as
    // one per shot, so 30 bullets give 30 and nothing is divided by zero.
    for (const Case c : {Case{48, 8, 6}, Case{44, 8, 5}, Case{7, 8, 0}, Case{-1, 1, 0}, Case{30, 0, 30}}) {
        p.bullets = c.bullets;
        p.bulletsPerShot = c.pellets;
        EXPECT_EQ(WeaponSpecs::GetMagazineSize(p), c.shots) << c.bullets << "/" << c.pellets;
    }
}

}  // namespace
