/*
 * Checks the coin wallet and the two ways a watched advert adds to it: a fixed bonus on the main
 * screen and the doubling of a match's earnings. The base fixture starts a client with no stored
 * coins, and the two derived fixtures wire the advert components to its wallet by hand. A test
 * presses through pointer input, steps the client so that the press takes effect, ends the advert
 * through the local provider and steps again before looking at the coins. The coins are checked
 * both in the wallet object and in the stored preferences.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ads/AdService.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/AfterMatchAdBonusManager.h"
#include "game/frontend/MainScreenAdBonusCoins.h"
#include "game/frontend/Money.h"
#include "game/frontend/PlayAdButton.h"
#include "game/match/ScoreManager.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::ads::LocalAdProvider;

namespace {

class Wallet : public ::testing::Test {
protected:
    // The members are built before this body runs, so the client already exists when the key is
    // removed. The wallet is loaded later and therefore finds nothing stored.
    Wallet() { engine::PlayerPrefs::DeleteKey(Money::kKey); }
    // Sets the coins and keeps the asset in the fixture, where the derived fixtures take it to
    // wire their components. Forcing a value also stores it, which is why a refused spend still
    // finds the starting amount under the key.
    Money& Fresh(int coins) {
        money = engine::Resources::Load<Money>(Money::kResourcePath);
        money->ForceValue(coins);
        return *money;
    }
    // Declared before the wallet reference, so it is destroyed after it and the reference is
    // released while the client still exists.
    test::ClientHarness clients{1};
    engine::AssetRef<Money> money;
};

// The cast is unchecked and relies on the client's current advert service being the local
// provider, which lets a test decide how an advert ends.
LocalAdProvider& Adverts() { return static_cast<LocalAdProvider&>(engine::ads::AdService::Current()); }

// Corners 0 and 2 are diagonal opposites, so their average is the middle. No frame is stepped
// here, and the caller must do that before it looks for the effect.
void PressCentre(const GameObject& go) {
    const auto corners = go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    engine::ui::Input::PointerDown(0, centre);
    engine::ui::Input::PointerUp(0, centre);
}

}  // namespace

TEST_F(Wallet, AFirstStartHasAThousandCoins) {
    auto wallet = engine::Resources::Load<Money>(Money::kResourcePath);
    EXPECT_EQ(wallet->Value(), 1000);
}

TEST_F(Wallet, SpendTakesOnlyWhatTheWalletHolds) {
    const struct {
        int coins, spend;
        bool ok;
        int left;
    } cases[] = {
        {0, 0, true, 0},         // nothing from nothing
        {250, 250, true, 0},     // the whole wallet
        {250, 251, false, 250},  // too little
        {250, -100, false, 250}, // a negative amount would be a credit
        {250, 100, true, 150},
    };
    for (const auto& c : cases) {
        Money& wallet = Fresh(c.coins);
        EXPECT_EQ(wallet.Spend(c.spend), c.ok) << c.coins << " spend " << c.spend;
        EXPECT_EQ(wallet.Value(), c.left);
        // The fallback of -1 tells a missing key from an emptied wallet, which has to be stored as
        // 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), c.left) << "stored as it stands";
    }
    // Something that costs nothing can be bought even with an empty wallet.
    EXPECT_TRUE(Fresh(0).CanSpend(0));
    EXPECT_FALSE(Fresh(0).CanSpend(1));
}

// Adding 100 at 5 below the largest value must stop at the largest, and taking 100 at 5 above the
// smallest must stop at the smallest. Plain signed addition would be undefined behaviour in both.
// The wallet may also hold a negative amount, as neither ForceValue nor Add stops at zero.
TEST_F(Wallet, CoinsSaturateInsteadOfOverflowing) {
    Money& wallet = Fresh(std::numeric_limits<std::int32_t>::max() - 5);
    wallet.Add(100);
    EXPECT_EQ(wallet.Value(), std::numeric_limits<std::int32_t>::max());
    wallet.ForceValue(std::numeric_limits<std::int32_t>::min() + 5);
    wallet.Add(-100);
    EXPECT_EQ(wallet.Value(), std::numeric_limits<std::int32_t>::min());
    wallet.ForceValue(10);
    wallet.Add(-4);
    EXPECT_EQ(wallet.Value(), 6) << "a negative amount takes coins away";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), 6);
}

namespace {

// The main screen's bonus button on a canvas, paying 200.
class BonusButton : public Wallet {
protected:
    BonusButton() {
        Fresh(500);
        auto& canvas = GameObject::Create("Canvas");
        // Kept inactive while it is put together, so that the bonus component is first enabled
        // with its button, wallet and value already set.
        canvas.SetActive(false);
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& rect = engine::ui::RectTransform::Create("Bonus", &canvas.transform());
        rect.SetSizeDelta(engine::Vector2(200.f, 100.f));
        rect.gameObject().AddComponent<engine::ui::Image>();
        button = &rect.gameObject().AddComponent<engine::ui::Button>();
        bonus = &canvas.AddComponent<MainScreenAdBonusCoins>();
        bonus->_button = button;
        bonus->_money = money;
        bonus->_value = 200;
        canvas.SetActive(true);
        clients.Step();
    }
    engine::ui::Button* button = nullptr;
    MainScreenAdBonusCoins* bonus = nullptr;
};

}  // namespace

TEST_F(BonusButton, EachAdvertResultPaysOnlyWhenWatchedAndGivesTheButtonBack) {
    const struct {
        // A pointer to a member function lets one loop end the advert in each of the three ways.
        void (LocalAdProvider::*end)();
        int coins;
    } cases[] = {{&LocalAdProvider::Finish, 700}, {&LocalAdProvider::Skip, 700}, {&LocalAdProvider::Fail, 700}};
    for (const auto& c : cases) {
        // Starts each round from the same amount, so a payment in one round cannot hide or imitate
        // one in the next.
        money->ForceValue(500);
        PressCentre(button->gameObject());
        clients.Step();
        ASSERT_TRUE(Adverts().IsShowing());
        EXPECT_FALSE(button->interactable()) << "not twice while an advert shows";
        (Adverts().*c.end)();
        clients.Step();
        EXPECT_TRUE(button->interactable());
        EXPECT_EQ(money->Value(), c.end == &LocalAdProvider::Finish ? 700 : 500);
    }
    // The last round ended in a failed advert after the coins were set back to 500, so the store
    // must still hold that amount.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), 500);
    // Starting from nothing makes the stored 200 the reward alone.
    money->ForceValue(0);
    PressCentre(button->gameObject());
    clients.Step();
    Adverts().Finish();
    clients.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), 200) << "the reward is stored at once";
}

TEST_F(BonusButton, PressedWithNoAdvertReadyTheButtonStaysUsable) {
    // The press finds no advert to show, so no result will ever arrive to unlock the button. It
    // must not be left locked.
    Adverts().ready = false;
    PressCentre(button->gameObject());
    clients.Step();
    EXPECT_FALSE(Adverts().IsShowing());
    EXPECT_TRUE(button->interactable()) << "not dead until the screen is loaded again";
}

TEST_F(BonusButton, AHiddenButtonShowsWhenAnAdvertBecomesReady) {
    // A fresh screen while no advert is ready: the button starts hidden and is polled.
    engine::Object::DestroyImmediate(&bonus->gameObject());
    // Set before the new canvas is activated, because the component decides at its start whether
    // to hide the button.
    Adverts().ready = false;
    auto& canvas = GameObject::Create("Canvas2");
    canvas.SetActive(false);
    auto& rect = engine::ui::RectTransform::Create("Bonus2", &canvas.transform());
    button = &rect.gameObject().AddComponent<engine::ui::Button>();
    // The wallet and value are left unset, as no advert is watched on this screen.
    bonus = &canvas.AddComponent<MainScreenAdBonusCoins>();
    bonus->_button = button;
    canvas.SetActive(true);
    clients.Step();
    // Long enough for one look at 3 s, which must leave the button hidden because there is still
    // no advert.
    clients.RunFor(3.5f);
    EXPECT_FALSE(button->gameObject().activeSelf());
    Adverts().ready = true;
    // A little over one interval, so that a look is certain to fall after the advert became ready.
    clients.RunFor(3.1f);
    EXPECT_TRUE(button->gameObject().activeSelf()) << "looked at every 3 s while hidden";
}

TEST_F(BonusButton, AResultArrivingAfterTheButtonIsGoneIsDropped) {
    PressCentre(button->gameObject());
    clients.Step();
    ASSERT_TRUE(Adverts().IsShowing());
    // Removes the component and its button while the advert is still showing. Destruction is
    // deferred, so the step after it is needed before the result is sent.
    engine::Object::Destroy(&bonus->gameObject());
    clients.Step();
    Adverts().Finish();
    clients.Run(3);
    EXPECT_EQ(money->Value(), 500);
}

namespace {

// The results' offer to double the match's coins.
class DoubleCoins : public Wallet {
protected:
    DoubleCoins() {
        Fresh(1000);
        // The score lives on its own object, outside the results, so the earnings can still be
        // read after the results are destroyed.
        auto& score = GameObject::Create("Score");
        awards = &score.AddComponent<ScoreManager>();
        awards->_money = money;
        auto& results = GameObject::Create("Results");
        // Stays inactive when the constructor ends. Each test first sets what was earned and then
        // activates the results, because the offer is decided at that moment.
        results.SetActive(false);
        auto& canvasRect = results.AddComponent<engine::ui::RectTransform>();
        results.AddComponent<engine::ui::Canvas>();
        shown = &GameObject::Create("Doubled", &results.transform());
        amount = &shown->AddComponent<engine::ui::Text>();
        manager = &results.AddComponent<AfterMatchAdBonusManager>();
        manager->scoreManager = awards;
        manager->bonusAmountText = amount;
        manager->gameObjectsToEnableAfterAd.emplace_back(shown);
        auto& rect = engine::ui::RectTransform::Create("Offer", &canvasRect.transform());
        rect.SetSizeDelta(engine::Vector2(200.f, 100.f));
        rect.gameObject().AddComponent<engine::ui::Image>();
        offer = &rect.gameObject().AddComponent<PlayAdButton>();
        offer->adBonusManager = manager;
        resultsRoot = &results;
    }
    ScoreManager* awards = nullptr;
    GameObject* shown = nullptr;
    engine::ui::Text* amount = nullptr;
    AfterMatchAdBonusManager* manager = nullptr;
    PlayAdButton* offer = nullptr;
    GameObject* resultsRoot = nullptr;
};

}  // namespace

TEST_F(DoubleCoins, NothingEarnedNoOffer) {
    resultsRoot->SetActive(true);
    EXPECT_FALSE(offer->gameObject().activeSelf());
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(DoubleCoins, EachAdvertResultDoublesOnlyWhenWatchedAndTheOfferIsMadeOnce) {
    // The watched advert comes last, because it changes the earnings and reveals the doubled
    // amount, which the two unpaid endings must leave hidden.
    const struct {
        void (LocalAdProvider::*end)();
        bool doubled;
    } cases[] = {{&LocalAdProvider::Skip, false}, {&LocalAdProvider::Fail, false}, {&LocalAdProvider::Finish, true}};
    awards->AddMoney(340);
    resultsRoot->SetActive(true);
    for (const auto& c : cases) {
        // The previous press hid the offer. It stays visible when shown again because 340 coins
        // have been earned; with none it would hide itself.
        offer->gameObject().SetActive(true);   // a new display of the offer
        ASSERT_TRUE(offer->gameObject().activeSelf());
        PressCentre(offer->gameObject());
        clients.Step();
        // Checked before the advert ends: the press itself withdraws the offer, whatever the
        // result turns out to be.
        EXPECT_FALSE(offer->gameObject().activeSelf()) << "the offer is made once";
        (Adverts().*c.end)();
        clients.Step();
        EXPECT_EQ(shown->activeSelf(), c.doubled);
    }
    // The text shows the bonus alone. The match's coins and the equal bonus make 680, and both
    // reach the wallet, giving 1680.
    EXPECT_EQ(amount->text, "340");
    EXPECT_EQ(awards->MoneyEarned(), 680);
    EXPECT_EQ(money->Value(), 1000 + 680);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), 1680);
}

TEST_F(DoubleCoins, AResultArrivingAfterTheResultsAreGoneIsDropped) {
    awards->AddMoney(100);
    resultsRoot->SetActive(true);
    PressCentre(offer->gameObject());
    clients.Step();
    engine::Object::Destroy(resultsRoot);
    clients.Step();
    Adverts().Finish();
    clients.Run(3);
    // The first 100 coins stay and the late result adds no second 100.
    EXPECT_EQ(awards->MoneyEarned(), 100);
}
