// The shop screen as a player uses it: from the main screen, by pointer events only. The player opens
// the shop, drags the strip of cards, lets it snap and buys the card that comes to rest in the centre.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/ScrollToClosest.h"
#include "game/frontend/Shop.h"
#include "game/frontend/WeaponShopItem.h"
#include "game/frontend/WeaponShopItemUI.h"
#include "game/scenes/WeaponShopBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using engine::Vector2;
using engine::ui::Input;
using B = WeaponShopBuilder;
using torvex::test::Shown;

namespace {

class WeaponShopFromTheMainScreen : public ::testing::Test {
protected:
    WeaponShopFromTheMainScreen() {
        test::PrepareMatchFlow(10);
        clients.engine().scenes().LoadNow("ShopScene");
        for (int i = 0; i < 60 * 600 && !engine::GameObject::Find("MainCanvas"); ++i) clients.Step();
        clients.RunFor(2.1f);   // the main screen uncovers
    }
    static Vector2 CentreOf(const std::string& name) {
        Vector2 centre;
        EXPECT_TRUE(test::ScreenCentreOf(name, centre)) << name << " is not on screen";
        return centre;
    }
    static std::string TextOf(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::ui::Text>()->text : "<not shown>";
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(test::Press(name)) << name << " is not on screen";
        clients.Run(2);
    }

    test::ClientHarness clients{1};
};

TEST_F(WeaponShopFromTheMainScreen, APlayerDragsTheStripAndBuysTheCardThatSnapsToTheCentre) {
    Press(B::kOpenButton);
    ASSERT_TRUE(Shown(B::kCanvas));
    clients.RunFor(2.f);
    auto& strip = *engine::Object::FindObjectOfType<ScrollToClosest>();
    auto& shop = *engine::Object::FindObjectOfType<Shop>();
    // The screen opens on the primary weapons, resting on the equipped default.
    ASSERT_TRUE(strip.CurrentItem);
    EXPECT_EQ(TextOf(B::kDetailName), "Carbine");
    EXPECT_FALSE(Shown(B::kPurchaseButton));

    // A finger drags the strip a card and a half to the left over a third of a second, and lets go.
    const Vector2 from = CentreOf(B::kStrip);
    const Vector2 to = from - Vector2(400.f, 0.f);
    Input::PointerDown(1, from);
    clients.Step();
    for (int i = 1; i <= 20; ++i) {
        Input::PointerMove(1, Vector2::Lerp(from, to, static_cast<float>(i) / 20.f));
        clients.Step();
    }
    EXPECT_TRUE(strip.IsDragging());
    Input::PointerUp(1, to);
    clients.RunFor(3.f);

    // The strip came to rest on another card, the nearest to the centre, and the panel offers it.
    ASSERT_TRUE(strip.CurrentItem);
    EXPECT_TRUE(strip.IsSnapped());
    auto* card = strip.CurrentItem->GetComponent<WeaponShopItemUI>();
    ASSERT_NE(card, nullptr);
    const WeaponShopItem& item = *card->Item();
    EXPECT_NE(item.weaponId, WeaponId::Carbine);
    const auto corners = card->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, CentreOf(B::kCenter).x, 10.f);
    EXPECT_EQ(TextOf(B::kDetailName), WeaponIdName(item.weaponId));
    ASSERT_TRUE(Shown(B::kPurchaseButton));
    EXPECT_FALSE(Shown(B::kEquipButton));

    Press(B::kPurchaseButton);
    EXPECT_EQ(shop.Money(), Shop::InitialMoney - item.price);
    EXPECT_EQ(TextOf(B::kCoinText), std::to_string(Shop::InitialMoney - item.price));
    EXPECT_EQ(shop.GetEquippedPrimaryWeapon(), item.weaponId);
    EXPECT_TRUE(card->_equippedLabel->activeSelf());
    EXPECT_FALSE(Shown(B::kPurchaseButton));
    EXPECT_FALSE(Shown(B::kEquipButton));

    Press(B::kCloseButton);
    EXPECT_FALSE(Shown(B::kCanvas));
    EXPECT_TRUE(Shown(B::kOpenButton));
}

}  // namespace
