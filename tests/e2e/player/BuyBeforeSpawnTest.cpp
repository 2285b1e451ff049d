// Extras bought in the buy-before-spawn view of a training match, reached from the main screen by
// pointer events: the life that follows has them, and GRENADE throws one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Grenade.h"
#include "game/frontend/Money.h"
#include "game/hud/SpawnView.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"

using namespace torvex;

using torvex::test::Shown;

namespace {

// Plays from the main screen into a training match, buys grenades and kevlar, then checks the
// wallet, the new pawn's health and a thrown grenade. The fixture loads the shop scene and the
// test advances the harness itself, giving each wait a frame limit so that a missing screen fails
// instead of hanging. The purchases must come before the spawn, because they equip the life that
// follows.
constexpr int kFinger = 3;

class BuyBeforeSpawn : public ::testing::Test {
protected:
    // The harness member is constructed before this body runs, so its engine already exists when
    // the scene is loaded.
    BuyBeforeSpawn() {
        test::PrepareMatchFlow(120);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    // The member pointer names the SpawnView getter that tells whether the purchase took. The
    // button is tapped until that getter is true, and false comes back if 300 frames pass first.
    bool Buy(const char* button, bool (SpawnView::*bought)() const) {
        return clients.RunUntil(test::TapUntilBought(button, bought), 60 * 5);
    }

    test::ClientHarness clients{1};
};

TEST_F(BuyBeforeSpawn, GrenadesAndKevlarBoughtInTheSpawnViewArmTheLife) {
    ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    // Read before buying, so the later check compares the difference and does not depend on the
    // starting balance.
    const int coins = engine::Resources::Load<Money>(Money::kResourcePath)->Value();

    ASSERT_TRUE(Buy(SpawnViewBuilder::kGrenadesButton, &SpawnView::GrenadesBought));
    ASSERT_TRUE(Buy(SpawnViewBuilder::kKevlarButton, &SpawnView::KevlarBought));
    clients.Step();
    EXPECT_EQ(engine::Resources::Load<Money>(Money::kResourcePath)->Value(),
              coins - SpawnViewBuilder::kGrenadesPrice - SpawnViewBuilder::kKevlarPrice);

    ASSERT_TRUE(clients.RunUntil(test::TapSpawnUntilThePawnLives, 60 * 5));
    PawnMovement* pawn = PawnMovement::Local();
    auto* shooting = pawn->GetComponent<PawnShooting>();
    auto* health = pawn->GetComponent<PawnHealth>();
    // The pawn can be alive before it holds a weapon, so the checks wait for one.
    ASSERT_TRUE(clients.RunUntil([&] { return shooting->CurrentWeapon() != nullptr; }, 60 * 3));
    EXPECT_EQ(health->Health(), PawnHealth::kMaxHealthWithShield) << "kevlar";
    EXPECT_FALSE(pawn->TurboSpeed()) << "speed was not bought";
    // Set only after the health check, so that check sees the life as it was spawned.
    health->_invincible = true;   // the bots may not end the life before the throw
    ASSERT_TRUE(clients.RunUntil([] { return Shown("Fire2Button"); }, 60 * 5));
    clients.RunFor(1.f);   // the screen uncovers

    // GRENADE, tapped again while the weapon in hand is still busy with another animation.
    Grenade* grenade = nullptr;
    // Each try holds for 3 frames and then waits up to 30, so ten tries take at most 330 frames.
    for (int tap = 0; tap < 10 && !grenade; ++tap) {
        engine::Vector2 at;
        ASSERT_TRUE(test::ScreenCentreOf("Fire2Button", at));
        engine::ui::Input::PointerDown(kFinger, at);
        clients.Run(3);
        engine::ui::Input::PointerUp(kFinger, at);
        // The assignment inside the condition keeps the grenade found, which also ends the tap
        // loop. The result of RunUntil is ignored because a miss just means another tap.
        clients.RunUntil([&] { return (grenade = engine::Object::FindObjectOfType<Grenade>()) != nullptr; }, 30);
    }
    ASSERT_NE(grenade, nullptr) << "the grenades bought are thrown";
    EXPECT_TRUE(grenade->IsMine());
}

}  // namespace
