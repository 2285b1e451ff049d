// What the buy-before-spawn view sells, as the respawn cycle hands it to each life of a training match
// reached from the main screen: all four extras for the life they were bought for, none for the next,
// and the coins back for a life that the end of the match never lets start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/foundation/FloatVariable.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/hud/EnemyIndicatorsManager.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/Respawning.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using torvex::test::Shown;

namespace {

// Drives one client from the shop scene through a training match. StartTraining has to come first,
// since it fills view and respawning. Buy then works on the open view, and Spawn starts the life
// and fills pawn. The helpers return void because the ASSERT macros can only be used in functions
// that do.
class BuyingForALife : public ::testing::Test {
protected:
    // The body runs after the members are built, so the harness exists before the match flow is
    // prepared. The round length is a parameter so that a derived fixture can shorten the round.
    explicit BuyingForALife(int roundSeconds = 120) {
        test::PrepareMatchFlow(roundSeconds);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    void StartTraining() {
        ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
        clients.RunFor(2.1f);
        ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
        ASSERT_TRUE(clients.RunUntil([] { return SpawnView::IsShowing(); }, 60 * 20));
        view = engine::Object::FindObjectOfType<SpawnView>();
        respawning = engine::Object::FindObjectOfType<Respawning>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(respawning, nullptr);
    }
    // Taps until the view reports the purchase (the lifting cover may take the first taps).
    void Buy(const char* button, bool (SpawnView::*bought)() const) {
        // The purchase is looked up before each tap, so the button is not pressed again once the
        // view reports it. Taps fall on frame counts divisible by 20, such as 40, 60 and 80.
        ASSERT_TRUE(clients.RunUntil([&] {
            if ((view->*bought)()) return true;
            if (engine::Time::frameCount() % 20 == 0) test::Press(button);
            return false;
        }, 60 * 5)) << button;
    }
    // Waits for both a living pawn and a hidden view, tapping SPAWN on every twentieth frame until
    // then. The instance is tested for null first because the wait may begin before there is one.
    void Spawn() {
        ASSERT_TRUE(clients.RunUntil([] {
            const TeamSpawning* teams = TeamSpawning::Instance();
            if (teams && teams->IsLocalPlayerAlive() && !SpawnView::IsShowing()) return true;
            if (engine::Time::frameCount() % 20 == 0) test::Press(MainSceneBuilder::kSpawnButton);
            return false;
        }, 60 * 10));
        clients.Step();
        // Fetched anew at each spawn, so that checks after a second Spawn read the new life's pawn
        // and not the one that was killed.
        pawn = TeamSpawning::Instance()->LocalPawn();
        ASSERT_NE(pawn, nullptr);
    }
    // The tests compare this with a balance read earlier, so the coins the wallet starts with do
    // not matter.
    int Wallet() { return engine::Resources::Load<Money>(Money::kResourcePath)->Value(); }
    static float GrenadesInHand() {
        return engine::Resources::Load<FloatVariable>("SharedData/GrenadeThrowReadiness01")->Value();
    }

    // Declared first and therefore destroyed last. The raw pointers below own nothing and point at
    // objects found in the running scenes.
    test::ClientHarness clients{1};
    SpawnView* view = nullptr;
    Respawning* respawning = nullptr;
    engine::GameObject* pawn = nullptr;
};

TEST_F(BuyingForALife, TheCycleAppliesAllFourExtrasToTheirLifeAndNoneToTheNext) {
    StartTraining();
    // Read before the first purchase, because the price is taken when an extra is bought and not
    // when the life starts.
    const int coins = Wallet();
    Buy(SpawnViewBuilder::kKevlarButton, &SpawnView::KevlarBought);
    Buy(SpawnViewBuilder::kGrenadesButton, &SpawnView::GrenadesBought);
    Buy(SpawnViewBuilder::kRadarButton, &SpawnView::RadarBought);
    Buy(SpawnViewBuilder::kSpeedButton, &SpawnView::SpeedBought);
    Spawn();
    const int paid = SpawnViewBuilder::kKevlarPrice + SpawnViewBuilder::kGrenadesPrice + SpawnViewBuilder::kRadarPrice +
                     SpawnViewBuilder::kSpeedPrice;
    EXPECT_EQ(Wallet(), coins - paid) << "a life that starts keeps what it paid for";

    // Belongs to the first life only. After the second Spawn the health is fetched again from the
    // new pawn.
    auto* health = pawn->GetComponent<PawnHealth>();
    EXPECT_EQ(health->Health(), PawnHealth::kMaxHealthWithShield);
    EXPECT_FLOAT_EQ(GrenadesInHand(), 1.f);
    EXPECT_TRUE(respawning->Equipped().radar);
    // Kept across both lives: the check after the second spawn reads this same object, so it
    // proves that the radar was switched off and not merely replaced.
    auto* radar = engine::Object::FindObjectOfType<EnemyIndicatorsManager>();
    ASSERT_NE(radar, nullptr) << "the map has the radar";
    EXPECT_TRUE(radar->AlwaysEnabled);
    EXPECT_TRUE(pawn->GetComponent<PawnMovement>()->TurboSpeed());
    EXPECT_EQ(respawning->Equipped().weapons, WeaponSelection::GetEquippedWeapons());

    // Killed once its spawn protection is over; the next life buys nothing.
    clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) + 0.5f);
    health->TakeDamageFromBot(PawnHealth::kMaxDamageTotal, pawn->transform().position(), nullptr);
    // The view coming back is the sign that the death was handled and the next life can be bought.
    ASSERT_TRUE(clients.RunUntil([] { return SpawnView::IsShowing(); }, 60 * 10));
    // The view found at the start is used again, so all four purchases must have been cleared on
    // it. One flag left over is enough to fail this.
    EXPECT_FALSE(view->KevlarBought() || view->GrenadesBought() || view->RadarBought() || view->SpeedBought());
    Spawn();
    EXPECT_EQ(pawn->GetComponent<PawnHealth>()->Health(), PawnHealth::kMaxHealth);
    EXPECT_FLOAT_EQ(GrenadesInHand(), 0.f);
    EXPECT_FALSE(respawning->Equipped().radar);
    EXPECT_FALSE(radar->AlwaysEnabled) << "switched off for a life without it";
    EXPECT_FALSE(pawn->GetComponent<PawnMovement>()->TurboSpeed());
    // The second life neither cost anything nor gave back what the first one paid.
    EXPECT_EQ(Wallet(), coins - paid);
}

class BuyingAsTheMatchEnds : public BuyingForALife {
protected:
    // Eight seconds let the round run out within the wait below, while leaving time for two
    // purchases.
    BuyingAsTheMatchEnds() : BuyingForALife(8) {}
};

TEST_F(BuyingAsTheMatchEnds, ExtrasBoughtForALifeThatNeverStartsArePaidBack) {
    StartTraining();
    const int coins = Wallet();
    Buy(SpawnViewBuilder::kGrenadesButton, &SpawnView::GrenadesBought);
    Buy(SpawnViewBuilder::kKevlarButton, &SpawnView::KevlarBought);
    // Shows that the coins really left the wallet. Without this, the final comparison would also
    // pass if nothing had ever been charged.
    ASSERT_EQ(Wallet(), coins - SpawnViewBuilder::kGrenadesPrice - SpawnViewBuilder::kKevlarPrice);
    // No SPAWN: the round runs out while the view shows.
    ASSERT_TRUE(clients.RunUntil([] { return GameManager::State() == GameManager::GameState::Finished; }, 60 * 20));
    // The checks come two frames after the state turns to Finished, which gives the view time to
    // close and the coins time to return.
    clients.Run(2);
    EXPECT_FALSE(SpawnView::IsShowing());
    EXPECT_EQ(Wallet(), coins);
}

}  // namespace
