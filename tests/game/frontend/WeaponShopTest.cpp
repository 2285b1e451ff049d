/*
 * Drives the weapon shop with simulated presses, pointer events and frame steps, and compares what
 * the screen shows with what the Shop component reports. The WeaponShopScreen tests open the real
 * screen, find its parts by type or object name, and usually let the card strip come to rest
 * before reading the detail panel, because the panel follows the centred card. The ShopRecord
 * tests create a bare Shop and work on the stored preferences and the resource folder directly.
 * Preferences, the resource root and the log sink are shared by the whole process, so a test that
 * redirects the root or the sink has to undo it before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/ScrollToClosest.h"
#include "game/frontend/Shop.h"
#include "game/frontend/WeaponDetail.h"
#include "game/frontend/WeaponShopItem.h"
#include "game/frontend/WeaponShopItemUI.h"
#include "game/frontend/WeaponShopUI.h"
#include "game/scenes/WeaponShopBuilder.h"
#include "tests/game/frontend/ShopScreen.h"
#include "tests/support/TempFolder.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Input;
using B = WeaponShopBuilder;

namespace {

// The shop screen as a player opens it from the main screen.
class WeaponShopScreen : public ::testing::Test {
protected:
    // The comma operator runs PrepareMatchFlow for its effect, drops its result and stores true;
    // the flag exists only to get that call into the initialiser list.
    WeaponShopScreen() : prepared((test::PrepareMatchFlow(10), true)) {}

    void Open() {
        // A failed ASSERT returns from Open alone, so the calling test goes on to its next
        // statement.
        ASSERT_TRUE(screen.Press(B::kOpenButton));
        screen.Step();
    }
    // The three lookups search again on each call and dereference the result unchecked, so the
    // tests open the screen before using them.
    static WeaponShopUI& Strip() { return *engine::Object::FindObjectOfType<WeaponShopUI>(); }
    static ScrollToClosest& Snapping() { return *engine::Object::FindObjectOfType<ScrollToClosest>(); }
    static Shop& TheShop() { return *engine::Object::FindObjectOfType<Shop>(); }
    // Searches only the cards of the tab now shown and gives null for a weapon on the other tab.
    // Don't keep the pointer across a tab press, because the strip then drops its cards and
    // collects new ones.
    static WeaponShopItemUI* Card(WeaponId id) {
        for (const auto& card : Strip().ItemUIs())
            if (card && card->Item()->weaponId == id) return card.get();
        return nullptr;
    }
    static bool MarkedEquipped(WeaponId id) {
        WeaponShopItemUI* card = Card(id);
        // A weapon with no card on this tab counts as not marked, so a false result does not prove
        // that its card was there.
        return card && card->_equippedLabel->activeSelf();
    }
    static std::string Text(const char* name) { return GameObject::Find(name)->GetComponent<engine::ui::Text>()->text; }
    static Vector2 CentreOf(const engine::Component& c) {
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre: x values of 100 and 300
        // give 200.
        const auto corners = c.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    // The card's offset from the content position that centres it, in the content's units.
    static float OffCentre(const WeaponShopItemUI& card) {
        auto* content = Snapping().GetComponent<engine::ui::ScrollRect>()->content.get();
        // Both placements are brought up to date before the local positions are read; otherwise
        // the sum could mix values from before and after a move.
        content->UpdatePlacement();
        card.GetComponent<engine::ui::RectTransform>()->UpdatePlacement();
        // Content at -300 with a card at 300 gives 0, a centred card; content at -290 gives 10, a
        // card still 10 units to the right.
        return content->transform().localPosition().x + card.transform().localPosition().x;
    }
    // Frames until the strip rests on a card with no forced target, at most five seconds.
    void Settle() {
        // Both conditions are needed, since a strip can be near a card while a forced glide is
        // unfinished. Running out of frames is no failure here; the checks after the call have to
        // show it.
        for (int i = 0; i < 300 && !(Snapping().IsSnapped() && !Snapping().ForcedScrollTarget()); ++i) screen.Step();
    }
    void TapCard(WeaponId id) {
        // The card must be on the shown tab, because the pointer is used unchecked. Press and
        // release fall on the same point within one frame, so no movement can turn the tap into a
        // drag.
        const Vector2 at = CentreOf(*Card(id)->_weaponImage);
        Input::PointerDown(0, at);
        Input::PointerUp(0, at);
        screen.Step();
    }
    // Must stay declared above screen: members are initialised in declaration order, and the match
    // flow has to be prepared before ShopScreen is built.
    bool prepared;
    test::ShopScreen screen;
};

TEST_F(WeaponShopScreen, ANewPlayerSeesTheDefaultsEquippedAndNotForSale) {
    Open();
    Settle();
    const struct {
        const char* tab;
        WeaponId equipped;
    } tabs[] = {{B::kPrimaryTab, WeaponId::Carbine}, {B::kSecondaryTab, WeaponId::CQ16}};
    for (const auto& tab : tabs) {
        ASSERT_TRUE(screen.Press(tab.tab));
        Settle();
        int marked = 0;
        // Counting all labels catches a second one left lit, which looking at the expected card
        // alone would miss.
        for (const auto& card : Strip().ItemUIs()) marked += card->_equippedLabel->activeSelf() ? 1 : 0;
        EXPECT_EQ(marked, 1) << tab.tab;
        EXPECT_TRUE(MarkedEquipped(tab.equipped)) << tab.tab;
        // The tab opens on the equipped card, which is neither for sale nor to be equipped.
        EXPECT_TRUE(Snapping().CurrentItem.Is(&Card(tab.equipped)->gameObject())) << tab.tab;
        EXPECT_EQ(Text(B::kDetailName), WeaponIdName(tab.equipped));
        EXPECT_FALSE(test::Shown(B::kPurchaseButton)) << tab.tab;
        EXPECT_FALSE(test::Shown(B::kEquipButton)) << tab.tab;
        EXPECT_FALSE(TheShop().CanPurchase(tab.equipped));
    }
}

TEST_F(WeaponShopScreen, BuyingForExactlyTheCoinsLeftLeavesZeroEquipsAndMovesTheLabel) {
    const int price = 900;   // the SMG's item
    // One coin short, 899, must keep the purchase button hidden. Exactly 900 must show it, and
    // buying then leaves 900 - 900 = 0.
    const struct {
        int coins;
        bool forSale;
    } cases[] = {{price - 1, false}, {price, true}};
    for (const auto& c : cases) {
        // Wipes the coins and purchases of the previous round. The second round does this under a
        // screen that is already open, so it passes only if the shop reads the store again instead
        // of keeping the values from opening.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(Shop::kMoneyKey, c.coins);
        if (!test::Shown(B::kCanvas)) Open();
        // The tab opens on the equipped Carbine, so in both rounds the tap has to move the strip
        // before the Smg appears in the details.
        ASSERT_TRUE(screen.Press(B::kPrimaryTab));
        Settle();
        TapCard(WeaponId::Smg);
        Settle();
        ASSERT_EQ(Text(B::kDetailName), "Smg");
        EXPECT_EQ(test::Shown(B::kPurchaseButton), c.forSale) << c.coins;
        if (!c.forSale) {
            EXPECT_TRUE(MarkedEquipped(WeaponId::Carbine));
            continue;
        }
        EXPECT_EQ(Text(B::kCoinText), "");   // the counter is written only when the coins change
        ASSERT_TRUE(screen.Press(B::kPurchaseButton));
        EXPECT_EQ(TheShop().Money(), 0);
        EXPECT_EQ(Text(B::kCoinText), "0");
        EXPECT_TRUE(TheShop().IsWeaponPurchased(WeaponId::Smg));
        EXPECT_EQ(TheShop().GetEquippedPrimaryWeapon(), WeaponId::Smg);
        EXPECT_TRUE(MarkedEquipped(WeaponId::Smg));
        EXPECT_FALSE(MarkedEquipped(WeaponId::Carbine));
        EXPECT_FALSE(test::Shown(B::kPurchaseButton));
        EXPECT_FALSE(test::Shown(B::kEquipButton));
    }
}

TEST_F(WeaponShopScreen, TheCoinTextIsNotWrittenWhenTheScreenOpens) {
    Open();
    Settle();
    screen.Press(B::kSecondaryTab);
    Settle();
    EXPECT_EQ(Text(B::kCoinText), "");
    // The blank text does not mean an empty purse: the balance already reads as the initial
    // amount.
    EXPECT_EQ(TheShop().Money(), Shop::InitialMoney);
}

TEST_F(WeaponShopScreen, ATapDuringADragDoesNothingAndATapAfterItGlidesTheCardToTheCentre) {
    Open();
    Settle();
    WeaponShopItemUI* target = Card(WeaponId::PDR);   // the third card, in view beside the second
    ASSERT_NE(target, nullptr);
    const Vector2 stripCentre = CentreOf(Snapping());
    const float threshold = static_cast<float>(engine::ui::EventSystem::Current().pixelDragThreshold);

    // A finger drags the strip a little to the right and stays down while another taps the card.
    Input::PointerDown(1, stripCentre);
    screen.Step();
    // Goes 20 pixels past the threshold, so a threshold of 10 gives a move of 30. A move short of
    // the threshold would not start the drag that the next assertion needs.
    Input::PointerMove(1, stripCentre + Vector2(threshold + 20.f, 0.f));
    screen.Step();
    ASSERT_TRUE(Snapping().IsDragging());
    // Taken after the drag step, because the strip has carried the card along with it.
    const Vector2 at = CentreOf(*target->_weaponImage);
    // A different pointer id makes this a second finger and leaves the drag of pointer 1 in
    // progress.
    Input::PointerDown(2, at);
    Input::PointerUp(2, at);
    screen.Step();
    EXPECT_EQ(Snapping().ForcedScrollTarget(), nullptr);
    // Letting go is no tap either, though it ends over a card.
    Input::PointerUp(1, stripCentre + Vector2(threshold + 20.f, 0.f));
    screen.Step();
    EXPECT_FALSE(Snapping().IsDragging());
    EXPECT_EQ(Snapping().ForcedScrollTarget(), nullptr);

    TapCard(WeaponId::PDR);
    ASSERT_EQ(Snapping().ForcedScrollTarget(), target);
    float before = OffCentre(*target);
    int frames = 0;
    // Keeps the offset from just before each step. With offsets of 14, 11 and 8 the loop ends with
    // before at 11 and the card at 8, one on each side of the limit of 10. The frame cap stops a
    // glide that never ends, and the assertion after the loop then fails.
    while (Snapping().ForcedScrollTarget() && frames < 600) {
        before = OffCentre(*target);
        screen.Step();
        ++frames;
    }
    ASSERT_EQ(Snapping().ForcedScrollTarget(), nullptr);
    // The forcing ends in the first frame that leaves the card closer than 10 units, not before.
    EXPECT_LT(std::abs(OffCentre(*target)), 10.f);
    EXPECT_GE(std::abs(before), 10.f);
    EXPECT_TRUE(Snapping().CurrentItem.Is(&target->gameObject()));
    // The strip still has a few units to close once the forcing ends; it must do so without
    // slipping to a neighbouring card.
    screen.Step(30);
    EXPECT_EQ(Text(B::kDetailName), "PDR");
    EXPECT_TRUE(Snapping().CurrentItem.Is(&target->gameObject()));
}

TEST_F(WeaponShopScreen, SwitchingTabsTwiceLeavesExactlyTheCardsOfTheTabShown) {
    Open();
    int secondaries = 0, primaries = 0;
    // The conditional yields a reference to one of the two counters, so the increment lands on the
    // right one.
    for (const auto& item : TheShop().GetAllWeaponShopItems()) (item->isSecondaryWeapon ? secondaries : primaries)++;
    ASSERT_GT(secondaries, 0);
    // Unequal counts matter: if both tabs held the same number, a strip that never changed would
    // still pass the size check.
    ASSERT_GT(primaries, secondaries);

    // The last press returns to a tab already shown, so cards left over from either earlier press
    // would raise the count.
    const struct {
        const char* tab;
        bool primary;
        int count;
    } presses[] = {{B::kSecondaryTab, false, secondaries}, {B::kPrimaryTab, true, primaries}, {B::kSecondaryTab, false, secondaries}};
    for (const auto& press : presses) {
        ASSERT_TRUE(screen.Press(press.tab));
        screen.Step(2);   // the strip forgets the old cards in one frame and collects the new in the next
        const auto& shown = Strip().ItemUIs();
        ASSERT_EQ(static_cast<int>(shown.size()), press.count) << press.tab;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_TRUE(shown[i]) << press.tab;
            EXPECT_EQ(shown[i]->Item()->IsPrimaryWeapon(), press.primary);
            // Cards are named by their one-based position, so the first is "1" and numbering
            // restarts on each tab.
            EXPECT_EQ(shown[i]->gameObject().name(), std::to_string(i + 1));
        }
        // Only these cards are under the strip, and the strip snaps among exactly these.
        EXPECT_EQ(static_cast<int>(Snapping().GetComponentsInChildren<WeaponShopItemUI>().size()), press.count);
        EXPECT_EQ(static_cast<int>(Snapping().Children().size()), press.count);
    }
}

TEST_F(WeaponShopScreen, EqualDistancesFromTheCentreGoToTheEarlierCard) {
    Open();
    Settle();
    WeaponShopItemUI* first = Card(WeaponId::Carbine);
    WeaponShopItemUI* second = Card(WeaponId::Smg);
    auto* content = Snapping().GetComponent<engine::ui::ScrollRect>()->content.get();
    const float a = first->transform().localPosition().x, b = second->transform().localPosition().x;
    // With cards at 0 and 200 the midpoint is 100. A shift of 0 puts the content at -100 and both
    // cards 100 away, a tie the first card wins. A shift of 2 puts it at -102, leaving the first
    // 102 away and the second 98; -2 is the mirror image.
    const struct {
        float shift;   // of the centre from the midpoint of the two cards, towards the second
        WeaponShopItemUI* chosen;
    } cases[] = {{0.f, first}, {-2.f, first}, {2.f, second}};
    for (const auto& c : cases) {
        // Hold the strip (a drag in progress moves nothing), place it, and let go for one frame.
        content->transform().SetLocalPosition(engine::Vector3(-(a + b) * 0.5f - c.shift, content->transform().localPosition().y, 0.f));
        Snapping().OnBeginDrag({});
        screen.Step();
        Snapping().OnEndDrag({});
        screen.Step();
        EXPECT_TRUE(Snapping().CurrentItem.Is(&c.chosen->gameObject())) << c.shift;
    }
}

// The shop's data and its store, without the screen.
class ShopRecord : public ::testing::Test {
protected:
    ShopRecord() { engine::PlayerPrefs::DeleteAll(); }
    test::ClientHarness clients{1};
};

TEST_F(ShopRecord, AStoredEquippedWeaponThatNamesNoWeaponReadsAsTheDefault) {
    auto& shop = GameObject::Create("Shop").AddComponent<Shop>();
    const struct {
        int stored;   // -2: absent
        WeaponId primary;
    } cases[] = {{-2, WeaponId::Carbine}, {-1, WeaponId::Carbine}, {15, WeaponId::Carbine},
                 {99, WeaponId::Carbine}, {static_cast<int>(WeaponId::Smg), WeaponId::Smg}};
    for (const auto& c : cases) {
        // Clears the value of the previous row, so the -2 row really meets an absent key; -2
        // itself is never stored.
        engine::PlayerPrefs::DeleteKey(Shop::kPrimaryKey);
        if (c.stored != -2) engine::PlayerPrefs::SetInt(Shop::kPrimaryKey, c.stored);
        EXPECT_EQ(shop.GetEquippedPrimaryWeapon(), c.primary) << c.stored;
        // The secondary key is never written here, so a changed result would mean the primary
        // value had leaked into it.
        EXPECT_EQ(shop.GetEquippedSecondaryWeapon(), WeaponId::CQ16);
    }
}

TEST_F(ShopRecord, ANegativePriceIsRefusedWhenTheItemsLoadNamingTheItem) {
    test::TempFolder assets("shop-items");
    std::filesystem::create_directories(assets.path() / "Shop");
    // Each unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before LoadAll reads it. The valid item shows that one bad file refuses the whole set,
    // since the shop ends up empty.
    std::ofstream(assets.path() / "Shop" / "Fine.json") << R"({ "weaponId": "Smg", "price": 900 })";
    std::ofstream(assets.path() / "Shop" / "Refund.json") << R"({ "weaponId": "PDR", "price": -5 })";
    const std::string previous = engine::Resources::root();
    engine::Resources::SetRoot(assets.path().string());
    try {
        engine::Resources::LoadAll<WeaponShopItem>(WeaponShopItem::kResourceFolder);
        // Reached only if LoadAll returns normally.
        ADD_FAILURE() << "a negative price was accepted";
    } catch (const engine::AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Refund"), std::string::npos) << message;
        EXPECT_NE(message.find("price"), std::string::npos) << message;
    }
    // The screen then says what is wrong and offers nothing; nothing the player owns changed.
    std::string errors;
    // Installed before the Shop is created, because the load error is logged while the component
    // is being added. The lambda refers to the local string, so the sink has to be removed before
    // that string goes out of scope.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors += std::string(message) + "\n";
    });
    engine::PlayerPrefs::SetInt(Shop::kMoneyKey, 500);
    auto& shop = GameObject::Create("Shop").AddComponent<Shop>();
    engine::Log::SetSink({});
    EXPECT_NE(errors.find("Refund"), std::string::npos) << errors;
    EXPECT_TRUE(shop.GetAllWeaponShopItems().empty());
    EXPECT_EQ(shop.Money(), 500);
    // Later tests in this process load from the same root, so it must not keep pointing at the
    // temporary folder.
    engine::Resources::SetRoot(previous);
}

}  // namespace
