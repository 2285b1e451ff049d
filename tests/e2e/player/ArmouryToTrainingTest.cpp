// A weapon bought and equipped in the armoury is the one the player holds in the next match: from the
// main screen, through the real scenes, by pointer events only.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/scenes/ArmouryBuilder.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"

using namespace torvex;
using A = ArmouryBuilder;
using test::Shown;

namespace {

class ArmouryToTraining : public ::testing::Test {
protected:
    ArmouryToTraining() {
        test::PrepareMatchFlow(60);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    bool Press(const char* name) {
        if (!test::Press(name)) return false;
        clients.Step();
        return true;
    }
    static std::string Text(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::ui::Text>()->text : "";
    }
    // Turns the primary tab's pages with `button` until `name` is on show.
    bool PageTo(const char* button, const std::string& name) {
        for (int i = 0; i < 20; ++i) {
            if (Text(A::kWeaponNameText) == name) return true;
            if (!Press(button)) return false;
        }
        return false;
    }

    test::ClientHarness clients{1};
};

TEST_F(ArmouryToTraining, TheWeaponBoughtAndEquippedIsInHandInTheFirstLife) {
    ASSERT_TRUE(clients.RunUntil([] { return Shown(A::kOpenButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(Press(A::kOpenButton));
    clients.Run(2);
    ASSERT_TRUE(Shown(A::kPanel));
    ASSERT_TRUE(Press(A::kPrimaryTab));

    // With the development build's coin buttons (Prev gives 1000 coins, Next takes 1000), three pages
    // back from the first primary weapon is one the wallet then pays for; without them, the next page.
    const bool development = engine::Application::isDevelopmentBuild();
    const WeaponParams& target = *WeaponParams::Find(development ? WeaponId::Slugger : WeaponId::Smg);
    ASSERT_TRUE(PageTo(development ? A::kPrevButton : A::kNextButton, target.Name));
    const int coins = engine::Resources::Load<Money>(Money::kResourcePath)->Value();
    ASSERT_GE(coins, target.Price);
    ASSERT_TRUE(Shown(A::kPurchaseButton));
    ASSERT_TRUE(Press(A::kPurchaseButton));
    EXPECT_EQ(Text(A::kStatusText), "EQUIPPED");
    EXPECT_EQ(engine::Resources::Load<Money>(Money::kResourcePath)->Value(), coins - target.Price);

    // The rifle every player owns, equipped instead, and then the bought weapon again with EQUIP.
    const std::string rifle = WeaponParams::Find(WeaponId::SCRifle)->Name;
    ASSERT_TRUE(PageTo(A::kPrevButton, rifle));
    EXPECT_EQ(Text(A::kStatusText), "OWNED");
    ASSERT_TRUE(Press(A::kEquipButton));
    EXPECT_EQ(Text(A::kStatusText), "EQUIPPED");
    ASSERT_TRUE(PageTo(A::kNextButton, target.Name));
    EXPECT_EQ(Text(A::kStatusText), "OWNED");
    ASSERT_TRUE(Press(A::kEquipButton));
    EXPECT_EQ(Text(A::kStatusText), "EQUIPPED");

    ASSERT_TRUE(Press(A::kBackButton));
    EXPECT_FALSE(Shown(A::kPanel));
    ASSERT_TRUE(Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    ASSERT_TRUE(clients.RunUntil(test::TapSpawnUntilThePawnLives, 60 * 5));
    auto* shooting = PawnMovement::Local()->GetComponent<PawnShooting>();
    ASSERT_NE(shooting, nullptr);
    ASSERT_TRUE(clients.RunUntil([&] { return shooting->CurrentWeapon() != nullptr; }, 60 * 3));
    EXPECT_EQ(shooting->CurrentWeaponId(), target.weaponId) << "the first life holds the armoury's primary weapon";
}

}  // namespace
