/*
 * Checks how the switcher keeps at most one first-person weapon in view and tracks which one is in
 * hand. Selection arrives either by a direct call or through the event for the local pawn's
 * weapon, and it ends in the same state: the old model inactive, the new one active and playing
 * its Ready clip. The knife flag and the icon are side outputs of a selection. The models have to
 * exist before the switcher is added, because it maps the ones it finds under the holder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/character/weapons/ViewModelFixture.h"

using namespace torvex;
using test::NamedClip;

namespace {

// A holder with a rifle, a knife and a shotgun, woken (and so hidden) before the switcher maps them.
class WeaponSwitchingTest : public test::ViewModelTest {
protected:
    // The base SetUp runs first because the models and the switcher are built on the holder it
    // provides.
    void SetUp() override {
        ViewModelTest::SetUp();
        engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/weapons/rated");
        rifle = &MakeModel(WeaponId::CQ16, {{"Fire", 0.1f}, {"Reload", 2.f}, {"Ready", 0.5f}});
        knife = &MakeModel(WeaponId::Knife, {{"Fire", 0.45f}, {"Ready", 0.3f}});
        shotgun = &MakeModel(WeaponId::Shotgun, {{"Fire", 0.25f}, {"ReloadOnce", 0.45f}, {"Ready", 0.6f}});
        switching = &holder->AddComponent<WeaponSwitching>();
        // Set before any test selects a weapon, so the first selection already has a flag to write
        // to.
        switching->_isCurrentWeaponKnife = std::make_shared<BoolVariable>();
    }

    bool Shown(const FpsWeaponModel* m) const { return m->gameObject().activeSelf(); }

    FpsWeaponModel* rifle = nullptr;
    FpsWeaponModel* knife = nullptr;
    FpsWeaponModel* shotgun = nullptr;
    WeaponSwitching* switching = nullptr;
};

TEST_F(WeaponSwitchingTest, SelectingHolstersTheWeaponInHandAndDrawsTheNewOneWithItsReadyClip) {
    EXPECT_EQ(switching->CurrentWeapon(), nullptr);
    switching->SelectWeapon(WeaponId::CQ16);
    EXPECT_EQ(switching->CurrentWeapon(), rifle);
    EXPECT_TRUE(Shown(rifle));
    EXPECT_TRUE(Clips(*rifle).IsPlaying("Ready"));
    EXPECT_FALSE(switching->_isCurrentWeaponKnife->Value());

    switching->SelectWeapon(WeaponId::Knife);
    EXPECT_EQ(switching->CurrentWeapon(), knife);
    EXPECT_FALSE(Shown(rifle));
    EXPECT_TRUE(Shown(knife));
    // Never selected, so it stays hidden as it was after waking.
    EXPECT_FALSE(Shown(shotgun));
    EXPECT_TRUE(switching->_isCurrentWeaponKnife->Value());
}

TEST_F(WeaponSwitchingTest, SelectingTheWeaponShownReplaysItsReadyClip) {
    switching->SelectWeapon(WeaponId::CQ16);
    // 0.3 s is well inside the 0.5 s Ready clip, so the clip is still running when the rifle is
    // selected again. The later time of 0 therefore means it was rewound, not left to play on.
    clients.RunFor(0.3f);
    EXPECT_GT(Clips(*rifle).time("Ready"), 0.25f);
    switching->SelectWeapon(WeaponId::CQ16);
    EXPECT_TRUE(Shown(rifle));
    EXPECT_TRUE(Clips(*rifle).IsPlaying("Ready"));
    EXPECT_FLOAT_EQ(Clips(*rifle).time("Ready"), 0.f);
}

TEST_F(WeaponSwitchingTest, AWeaponWithoutAModelLeavesNothingInHand) {
    switching->SelectWeapon(WeaponId::CQ16);
    // HMG has no model here. The rifle is put away all the same, and the calls that follow must
    // cope with empty hands.
    switching->SelectWeapon(WeaponId::HMG);
    EXPECT_EQ(switching->CurrentWeapon(), nullptr);
    EXPECT_FALSE(Shown(rifle));
    EXPECT_FALSE(switching->TryPlayThrowAnimation());
    switching->Show();
    switching->Hide();
    EXPECT_FALSE(WeaponSwitching::IsReloading());
}

TEST_F(WeaponSwitchingTest, FollowsTheLocalPawnsWeaponAndHolstersOnDeathUntilDestroyed) {
    // Nothing calls the switcher directly here; it reacts because it subscribed to the event.
    PawnShooting::LocalPlayerWeaponSwitched->Raise(WeaponId::Shotgun);
    EXPECT_EQ(switching->CurrentWeapon(), shotgun);
    EXPECT_TRUE(Shown(shotgun));
    GameEvents::LocalPlayerWasKilled->Raise();
    EXPECT_FALSE(Shown(shotgun));
    EXPECT_EQ(switching->CurrentWeapon(), shotgun) << "holstered, still the weapon in hand";
    switching->Show();
    EXPECT_TRUE(Shown(shotgun));

    engine::Object::Destroy(holder);
    // Destruction is finished within a step. The events are static and outlive the switcher, so a
    // subscription left behind would call into a destroyed object.
    clients.Step();
    EXPECT_FALSE(PawnShooting::LocalPlayerWeaponSwitched->HasSubscribers());
    EXPECT_FALSE(GameEvents::LocalPlayerWasKilled->HasSubscribers());
}

TEST_F(WeaponSwitchingTest, ReportsTheSceneWeaponReloadingAndThrowsWithTheWeaponInHand) {
    switching->SelectWeapon(WeaponId::CQ16);
    // Lets the Ready clip run out, so the reload starts from a model that is playing nothing.
    SecondsUntil([&] { return !Clips(*rifle).isPlaying(); });
    ASSERT_TRUE(rifle->TryPlayReload(-1));
    // The query is static and takes no weapon: the answer comes from the switcher in the scene and
    // the weapon it has in hand.
    EXPECT_TRUE(WeaponSwitching::IsReloading());
    SecondsUntil([&] { return !rifle->IsReloading(); });
    EXPECT_FALSE(WeaponSwitching::IsReloading());

    EXPECT_TRUE(switching->TryPlayThrowAnimation());
    // A throw that has started turns weapon bobbing off.
    EXPECT_FALSE(*LocalPlayerState::BobbingAllowed);
}

TEST_F(WeaponSwitchingTest, ShowsTheIconOfTheWeaponInHandWhenItHasOne) {
    auto& icon = engine::GameObject::Create("Icon").AddComponent<engine::ui::Image>();
    icon.sprite = "before";
    switching->_icon = &icon;
    switching->SelectWeapon(WeaponId::CQ16);
    EXPECT_EQ(icon.sprite, "icon_rifle");
    switching->SelectWeapon(WeaponId::HMG);   // no definition: the icon stays
    EXPECT_EQ(icon.sprite, "icon_rifle");
}

using WithoutSwitcher = test::ViewModelTest;

TEST_F(WithoutSwitcher, NoWeaponReloadsInASceneWithoutAWeaponSwitcher) {
    // The model really is reloading, so the false below comes from the lack of a switcher and not
    // from an idle weapon.
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, {{"Reload", 2.f}});
    m.Show(false);
    ASSERT_TRUE(m.TryPlayReload(-1));
    EXPECT_FALSE(WeaponSwitching::IsReloading());
}

}  // namespace
