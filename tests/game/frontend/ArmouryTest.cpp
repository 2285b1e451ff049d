// The armoury on the main screen as a player reaches it: "ShopScene", its ARMOURY button, and the
// screen's own controls pressed by pointer events. The local clock is the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/scenes/ArmouryBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/frontend/ShopScreen.h"

using namespace torvex;
using engine::PlayerPrefs;
using A = ArmouryBuilder;
using Ticks = WeaponSelection::Ticks;

namespace {

// The test clock's reading when the game's time is zero. OpenMainScreen adds the elapsed game time
// to it, so the end of a rent depends on the frames a test steps and not on the machine's date.
constexpr Ticks kStart{638'400'000'000'000'000};

// The downcast is unchecked: it holds only while the current ad service is the local provider. The
// tests use it to set whether an advert is ready and to end one by Finish, Skip or Fail.
engine::ads::LocalAdProvider& Adverts() {
    return static_cast<engine::ads::LocalAdProvider&>(engine::ads::AdService::Current());
}

// An object that Find does not return reads as "<hidden>", so a comparison fails with a readable
// text instead of a null dereference. An object that is found must carry a Text.
std::string TextOf(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::ui::Text>()->text : std::string("<hidden>");
}

// Has no fallback like TextOf's: the object must be found and carry a Text, or this dereferences
// null.
engine::Color ColorOf(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::ui::Text>()->color; }

// Gives the expected content of a tab from the weapon definitions themselves, in their order, so
// the tests name no weapon and keep working when weapons are added or moved.
std::vector<std::string> NamesOf(WeaponSlot slot) {
    std::vector<std::string> names;
    for (const auto& weapon : WeaponParams::GetAll())
        if (weapon->Slot == slot) names.push_back(weapon->Name);
    return names;
}

class Armoury : public ::testing::Test {
protected:
    // Runs before any screen exists. GoogleTest builds a new fixture for each test, so the
    // preparation is repeated for each one.
    Armoury() { test::PrepareMatchFlow(60); }

    // The main screen, with the wallet and the local clock (which runs with the game's time) set first.
    void OpenMainScreen(int coins) {
        // Passing false leaves the opening to the Open call below, so the clock and the wallet are
        // already in place when the screen starts.
        screen = std::make_unique<test::ShopScreen>(false);
        // Game time is in seconds as a double; the cast cuts it down to whole ticks. Time on this
        // clock passes only when the game's time does, so a test that steps no frame sees no rent
        // run down.
        WeaponSelection::SetClock([] { return kStart + std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(engine::Time::timeAsDouble())); });
        engine::Resources::Load<Money>(Money::kResourcePath)->ForceValue(coins);
        screen->Open();
    }
    // A fatal assertion in here leaves only this helper, not the test that called it. If the
    // button cannot be pressed, armoury is not set and the calling test still goes on to its next
    // line.
    void OpenArmoury(int coins = 1000) {
        OpenMainScreen(coins);
        ASSERT_TRUE(screen->Press(A::kOpenButton));
        screen->Step(2);   // the first tab is chosen a frame after the screen shows
        armoury = engine::Object::FindObjectOfType<WeaponSelection>();
        ASSERT_NE(armoury, nullptr);
    }
    // Empty when nothing is selected, so a comparison with a real weapon name fails instead of
    // crashing.
    std::string Selected() const { return armoury->SelectedWeapon() ? armoury->SelectedWeapon()->Name : ""; }
    static bool Shown(const char* name) { return test::Shown(name); }
    // Which of BUY, EQUIP and RENT show, as "BER" with dashes for the hidden ones.
    static std::string Buttons() {
        // For example, a weapon that can be paid for while an advert is ready reads "B-R", and one
        // that is already equipped reads "---".
        return std::string(Shown(A::kPurchaseButton) ? "B" : "-") + (Shown(A::kEquipButton) ? "E" : "-") +
               (Shown(A::kRentButton) ? "R" : "-");
    }
    // Goes through the armoury's own reference, so it may be used only after OpenArmoury has
    // succeeded.
    Money& Wallet() { return *armoury->Money; }

    std::unique_ptr<test::ShopScreen> screen;
    // Not owned: it points to a component found in the open scene, must not be used once screen is
    // reset, and is looked up again by each OpenArmoury.
    WeaponSelection* armoury = nullptr;
};

}  // namespace

TEST_F(Armoury, OpensFromTheMainScreenOnThePrimaryTabAndClosesWithBack) {
    // Stops at the main screen, unlike the other tests, so that the panel can be seen hidden
    // before the button is pressed.
    OpenMainScreen(1000);
    EXPECT_FALSE(Shown(A::kPanel));
    ASSERT_TRUE(screen->Press(A::kOpenButton));
    screen->Step(2);
    EXPECT_TRUE(Shown(A::kPanel));
    // No tab has been pressed yet, so the first primary weapon can only come from the screen's own
    // choice on opening.
    EXPECT_EQ(TextOf(A::kWeaponNameText), NamesOf(WeaponSlot::Primary).front());
    EXPECT_EQ(TextOf(A::kMoneyText), "1000 coins");
    ASSERT_TRUE(screen->Press(A::kBackButton));
    screen->Step();
    EXPECT_FALSE(Shown(A::kPanel));
    // The hidden panel alone could also mean an empty screen; a main screen button on show proves
    // that the player is back there.
    EXPECT_TRUE(Shown(ShopSceneBuilder::kTrainingEasyButton));
}

TEST_F(Armoury, TabsListTheirSlotsWeaponsAndPagesWrapBothWays) {
    OpenArmoury();
    // The armoury opens on the primary tab, so primary stands last here: that way each of the
    // three presses really changes the tab.
    const struct {
        const char* tab;
        WeaponSlot slot;
    } tabs[] = {{A::kSecondaryTab, WeaponSlot::Secondary}, {A::kSniperTab, WeaponSlot::Sniper}, {A::kPrimaryTab, WeaponSlot::Primary}};
    for (const auto& tab : tabs) {
        ASSERT_TRUE(screen->Press(tab.tab));
        const auto names = NamesOf(tab.slot);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(Selected(), names.front()) << tab.tab << " starts at its first weapon";
        std::vector<std::string> seen;
        // Reads a name before each press and presses once per weapon. With three weapons A, B, C
        // it records A, B, C, and the third press has already gone round to A, which the wrap
        // check below relies on.
        for (std::size_t i = 0; i < names.size(); ++i) {
            seen.push_back(TextOf(A::kWeaponNameText));
            ASSERT_TRUE(screen->Press(A::kNextButton));
        }
        EXPECT_EQ(seen, names) << tab.tab << " in the definitions' order";
        EXPECT_EQ(Selected(), names.front()) << "Next on the last weapon wraps to the first";
        // Starts from the first weapon, where the loop's last press left the selection, so a
        // single step back has to land on the last one.
        ASSERT_TRUE(screen->Press(A::kPrevButton));
        EXPECT_EQ(Selected(), names.back()) << "Prev on the first weapon wraps to the last";
    }
}

TEST_F(Armoury, InADevelopmentBuildThePagesAreAlsoCoinButtons) {
    OpenArmoury();
    // GTEST_SKIP returns from the test body, so none of the cases below run in a release build.
    if (!engine::Application::isDevelopmentBuild()) GTEST_SKIP() << "a release build has no coin buttons";
    // Next takes 1000 coins and Prev gives 1000, but Prev gives only to a wallet below 30000. The
    // limit is tested before adding and does not cap the sum: 29999 becomes 30999, while 30000
    // stays as it is.
    const struct {
        int coins;
        const char* button;
        int after;
    } cases[] = {
        {500, A::kNextButton, 0},   // 1000 taken, and the wallet never goes below 0
        {0, A::kNextButton, 0},
        {2500, A::kNextButton, 1500},
        {29999, A::kPrevButton, 30999},
        {30000, A::kPrevButton, 30000},
    };
    for (const auto& c : cases) {
        // Each case sets its own starting amount, so no row depends on what the one before it
        // left.
        Wallet().ForceValue(c.coins);
        // The comparison below needs at least two weapons on the primary tab; a single one would
        // wrap round to itself and look like a page that did not turn.
        const std::string before = Selected();
        ASSERT_TRUE(screen->Press(c.button));
        EXPECT_EQ(Wallet().Value(), c.after) << c.coins << " " << c.button;
        EXPECT_NE(Selected(), before) << "the page turns as well";
    }
}

TEST_F(Armoury, TheSixBarsShowTheSelectedWeaponsRatings) {
    OpenArmoury();
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    // The expected ratings are looked up by the selected weapon's id, separately from the sliders,
    // so a bar wired to the wrong rating shows up as a difference.
    const WeaponSpecs specs = WeaponSpecs::Get(armoury->SelectedWeapon()->weaponId);
    const struct {
        engine::ui::Slider* bar;
        float rating;
    } bars[] = {{armoury->AccuracySlider.get(), specs.Accuracy01()},     {armoury->RangeSlider.get(), specs.Range01()},
                {armoury->FireRateSlider.get(), specs.FireRate01()},     {armoury->MagazineCapacitySlider.get(), specs.MagazineSize01()},
                {armoury->ReloadSpeedSlider.get(), specs.ReloadSpeed01()}, {armoury->DamageSlider.get(), specs.DamagePerShot01()}};
    for (const auto& b : bars) {
        ASSERT_NE(b.bar, nullptr);
        // A bar stays within 0 to 1 whatever the rating: 1.2 would be expected as 1 and -0.1 as 0.
        EXPECT_FLOAT_EQ(b.bar->value(), std::min(1.f, std::max(0.f, b.rating)));
        EXPECT_FALSE(b.bar->interactable()) << "a rating takes no touch";
    }
    // Bars and ratings that were all zero would pass the loop too; one value above zero shows that
    // real ratings arrived.
    EXPECT_GT(armoury->RangeSlider->value(), 0.f);
}

TEST_F(Armoury, StatusCoinsAndButtonsFollowTheSelectedWeaponsState) {
    // The sniper tab's first weapon in every state; the wallet and the record are set, then the tab is
    // chosen again, as a player coming back to it would see it.
    OpenArmoury();
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    // The reference stays right through the whole loop because each SelectSniper comes back to the
    // same first weapon.
    const WeaponParams& weapon = *armoury->SelectedWeapon();
    // The stored keys end in these decimal numbers: ownership and rent are kept per weapon id, the
    // equipped weapon per slot.
    const std::string id = std::to_string(static_cast<int>(weapon.weaponId));
    const std::string slot = std::to_string(static_cast<int>(weapon.Slot));
    // A rent is stored as the clock's reading at its end, written as decimal text. The loop below
    // steps no frame, so the clock stands still and the rented rows read exactly 10:00.
    const std::string rentEnd = std::to_string((WeaponSelection::Now() + std::chrono::minutes(10)).count());
    const engine::Color red(1.f, 0.f, 0.f, 1.f), white = engine::Color::white;
    // BUY needs the full price: a wallet equal to the price shows it, one coin less hides it and
    // turns the coins red. RENT depends on an advert being ready and not on the wallet. Owning the
    // weapon keeps the coins white even at 0, whereas a rented weapon that cannot be paid for
    // still turns them red.
    const struct {
        const char* state;
        int coins;
        bool bought, rented, equipped, advertReady;
        std::string status;
        const char* buttons;
        engine::Color coinColor;
    } cases[] = {
        {"affordable", weapon.Price, false, false, false, true, "PRICE: " + std::to_string(weapon.Price) + " COINS", "B-R", white},
        {"unaffordable", weapon.Price - 1, false, false, false, true, "PRICE: " + std::to_string(weapon.Price) + " COINS", "--R", red},
        {"no advert ready", weapon.Price, false, false, false, false, "PRICE: " + std::to_string(weapon.Price) + " COINS", "B--", white},
        {"bought", 0, true, false, false, true, "OWNED", "-E-", white},
        {"bought and equipped", 0, true, false, true, true, "EQUIPPED", "---", white},
        {"rented", weapon.Price, false, true, false, true, "RENTED (10:00)", "-E-", white},
        {"rented, unaffordable", 0, false, true, false, true, "RENTED (10:00)", "-E-", red},
        {"rented and equipped", 0, false, true, true, true, "RENTED & EQUIPPED (10:00)", "---", red},
    };
    for (const auto& c : cases) {
        for (const char* prefix : {"pw", "rw"}) PlayerPrefs::DeleteKey(prefix + id);
        // Both equip records of the slot have to go, because the rows write to one or the other; a
        // record left by an earlier row would make the weapon look equipped in the next.
        for (const char* prefix : {"ew", "XX"}) PlayerPrefs::DeleteKey(prefix + slot);
        if (c.bought) PlayerPrefs::SetInt("pw" + id, 1);
        if (c.rented) PlayerPrefs::SetString("rw" + id, rentEnd);
        // A rented weapon is recorded as equipped under a different prefix from a bought one; the
        // value is the weapon's id in both cases.
        if (c.equipped) PlayerPrefs::SetInt((c.rented ? "XX" : "ew") + slot, static_cast<int>(weapon.weaponId));
        Adverts().ready = c.advertReady;
        Wallet().ForceValue(c.coins);
        // Has to come after the record, the advert state and the wallet are set, since choosing
        // the tab is what brings the status, buttons and coin colour up to date with them.
        armoury->SelectSniper();
        EXPECT_EQ(TextOf(A::kStatusText), c.status) << c.state;
        EXPECT_EQ(Buttons(), c.buttons) << c.state;
        EXPECT_EQ(ColorOf(A::kMoneyText), c.coinColor) << c.state;
        EXPECT_EQ(TextOf(A::kMoneyText), std::to_string(c.coins) + " coins") << c.state;
    }
}

TEST_F(Armoury, BuyingTakesThePriceStoresOwnershipEquipsAndBlinksTheCoins) {
    OpenArmoury(5000);
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    const WeaponParams& weapon = *armoury->SelectedWeapon();
    // Also makes sure that 5000 coins cover the price: without BUY on show the rest of the test
    // would mean nothing.
    ASSERT_EQ(Buttons(), "B-R");
    ASSERT_TRUE(screen->Press(A::kPurchaseButton));
    EXPECT_EQ(Wallet().Value(), 5000 - weapon.Price);
    // The stored amount is checked beside the wallet in memory, so a purchase that changes only
    // one of them fails.
    EXPECT_EQ(PlayerPrefs::GetInt(Money::kKey), 5000 - weapon.Price);
    EXPECT_TRUE(WeaponSelection::IsWeaponPurchased(weapon.weaponId));
    // EQUIP was never pressed; buying alone has to put the weapon into its slot.
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(weapon));
    EXPECT_EQ(TextOf(A::kStatusText), "EQUIPPED");
    EXPECT_EQ(Buttons(), "---");
    EXPECT_EQ(ColorOf(A::kMoneyText), engine::Color(0.5f, 0.5f, 0.5f, 1.f)) << "the coins blink grey";
    // The grey must have ended by now, a little over half a second after the purchase, with the
    // coins back in their normal colour.
    screen->clients->RunFor(0.55f);
    EXPECT_EQ(ColorOf(A::kMoneyText), engine::Color::white);
    const auto loadout = WeaponSelection::GetEquippedWeapons();
    EXPECT_NE(std::find(loadout.begin(), loadout.end(), weapon.weaponId), loadout.end());
}

TEST_F(Armoury, AnEquippedWeaponHandsItsSlotBackOnEquip) {
    OpenArmoury();
    // The rifle every new player owns is on the primary tab, owned but, while another primary is
    // equipped, not equipped.
    ASSERT_TRUE(screen->Press(A::kPrimaryTab));
    ASSERT_EQ(Selected(), NamesOf(WeaponSlot::Primary).front());
    // Ownership is written straight into the store and not through the screen, so the tab is
    // chosen again below to show a status that takes it into account.
    PlayerPrefs::SetInt("pw" + std::to_string(static_cast<int>(armoury->SelectedWeapon()->weaponId)), 1);
    armoury->SelectPrimary();
    EXPECT_EQ(TextOf(A::kStatusText), "OWNED");
    ASSERT_TRUE(screen->Press(A::kEquipButton));
    EXPECT_EQ(TextOf(A::kStatusText), "EQUIPPED");
    // Asks the slot's record and not the label, so a status text that changed without the choice
    // being stored would fail here.
    EXPECT_EQ(WeaponSelection::GetEquippedWeapon(WeaponSlot::Primary), armoury->SelectedWeapon()->weaponId);
    EXPECT_EQ(Buttons(), "---");
}

TEST_F(Armoury, AFinishedAdvertRentsForThirtyMinutesAndTheCountdownRunsEverySecond) {
    // With no coins BUY stays hidden, which leaves RENT as the only way to get the weapon.
    OpenArmoury(0);
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    const WeaponParams& weapon = *armoury->SelectedWeapon();
    ASSERT_EQ(Buttons(), "--R");
    ASSERT_TRUE(screen->Press(A::kRentButton));
    EXPECT_TRUE(Adverts().IsShowing());
    EXPECT_EQ(Buttons(), "---") << "no button while the advert plays";
    // Two seconds are longer than the one-second refresh, so at least one refresh runs while the
    // advert is still up and gets the chance to bring the buttons back by mistake.
    screen->clients->RunFor(2.f);
    EXPECT_EQ(Buttons(), "---") << "nor after the periodic refresh";
    Adverts().Finish();
    // The result of the advert is looked at two frames later, not in the same call.
    screen->Step(2);
    EXPECT_FALSE(armoury->AdPlaying());
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(weapon.weaponId));
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(weapon));
    // This overload also fills in the time left, which the one above does not report.
    Ticks left{};
    ASSERT_TRUE(WeaponSelection::IsWeaponRented(weapon.weaponId, left));
    EXPECT_GT(left, std::chrono::minutes(29) + std::chrono::seconds(58)) << "thirty minutes from the advert's end";
    const std::string status = TextOf(A::kStatusText);
    // The frames stepped since the advert ended may already have cost a moment, so 29:50 to 29:59
    // pass beside 30:00. Searching backwards from position 0 makes rfind a test for the beginning
    // of the text.
    EXPECT_TRUE(status == "RENTED & EQUIPPED (30:00)" || status.rfind("RENTED & EQUIPPED (29:5", 0) == 0) << status;
    EXPECT_EQ(Buttons(), "---");
    // The countdown is written again once a second, each time with the time left at that moment.
    int changes = 0, framesSinceChange = 0, longestWait = 0;
    std::string shown = TextOf(A::kStatusText);
    // 300 frames, about five seconds at sixty a second. Four changes are enough below, because the
    // loop may begin anywhere between two refreshes and end just before one.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        screen->Step();
        ++framesSinceChange;
        if (TextOf(A::kStatusText) == shown) continue;
        shown = TextOf(A::kStatusText);
        // Read in the same frame in which the text changed, so it must format to exactly what is
        // shown; a countdown that subtracts a fixed second each time could drift away from it.
        Ticks remaining{};
        ASSERT_TRUE(WeaponSelection::IsWeaponRented(weapon.weaponId, remaining));
        EXPECT_EQ(shown, "RENTED & EQUIPPED (" + WeaponSelection::FormatRemaining(remaining) + ")");
        // Updated only when the text changes, so a countdown that stopped for good would not show
        // here; the minimum number of changes catches that case.
        longestWait = std::max(longestWait, framesSinceChange);
        framesSinceChange = 0;
        ++changes;
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(longestWait, 62) << "about one second of frames between refreshes";
    const auto loadout = WeaponSelection::GetEquippedWeapons();
    EXPECT_NE(std::find(loadout.begin(), loadout.end(), weapon.weaponId), loadout.end()) << "the rented weapon goes into the match";
}

TEST_F(Armoury, ASkippedOrFailedAdvertRentsNothingAndTheButtonsComeBack) {
    // Both ways an advert can end without a reward go through the same steps and must leave the
    // same state.
    for (const bool skip : {true, false}) {
        OpenArmoury(0);
        ASSERT_TRUE(screen->Press(A::kSniperTab));
        const WeaponId id = armoury->SelectedWeapon()->weaponId;
        ASSERT_TRUE(screen->Press(A::kRentButton));
        if (skip) Adverts().Skip();
        else Adverts().Fail();
        screen->Step(2);
        EXPECT_FALSE(WeaponSelection::IsWeaponRented(id)) << (skip ? "skipped" : "failed");
        EXPECT_FALSE(armoury->AdPlaying());
        // RENT is offered again, so the player can try another advert; BUY stays hidden because
        // the wallet is still at 0.
        EXPECT_EQ(Buttons(), "--R");
        // OpenMainScreen builds the new screen before its assignment destroys the old one, so
        // without this reset the second pass would have two screens alive at once.
        screen.reset();
    }
}

TEST_F(Armoury, ARentGoesToTheWeaponOnShowWhenTheAdvertBegan) {
    OpenArmoury(0);
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    // Copied before the page turns, since SelectedWeapon answers for the weapon on show at the
    // time of the call.
    const WeaponId shown = armoury->SelectedWeapon()->weaponId;
    ASSERT_TRUE(screen->Press(A::kRentButton));
    armoury->Next();   // the page turns while the advert plays
    // A sniper tab with one weapon would wrap round to itself and leave nothing to tell apart, so
    // the test stops here in that case.
    ASSERT_NE(armoury->SelectedWeapon()->weaponId, shown);
    Adverts().Finish();
    screen->Step(2);
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(shown));
    // The weapon now on show is the one a rent would go to if the selection were read only when
    // the advert ends.
    EXPECT_FALSE(WeaponSelection::IsWeaponRented(armoury->SelectedWeapon()->weaponId));
}

TEST_F(Armoury, ThePreviewFillsItsPanelTurnsAndGoesWithTheScreen) {
    OpenArmoury();
    ASSERT_TRUE(screen->Press(A::kSniperTab));
    engine::GameObject* model = armoury->PreviewModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "tpw_" + std::string(WeaponIdName(armoury->SelectedWeapon()->weaponId)));
    EXPECT_EQ(model->transform().Find("Muzzle"), nullptr) << "no muzzle flash in the preview";
    EXPECT_TRUE(engine::LayerMask::NameToLayer("UI") == model->layer());

    auto* camera = engine::GameObject::Find(A::kPreviewCamera)->GetComponent<engine::Camera>();
    // Corner 0 and corner 3 share a horizontal edge, and corner 2 lies opposite corner 0. The
    // corners are compared directly with screen points below, which works only while one unit of
    // the panel's canvas is one pixel.
    const auto corners = engine::GameObject::Find(A::kPreviewPanel)->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Projects four corners of every mesh's bounds and keeps the extremes as left, right, bottom,
    // top. With no mesh at all the start values remain and give a width of -2e9, which the width
    // check refuses.
    auto screenBox = [&] {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>()) {
            const auto b = renderer->bounds();
            for (const float x : {b.min().x, b.max().x})
                for (const float y : {b.min().y, b.max().y}) {
                    // The centre's depth is used for all four corners, so the nearer and farther
                    // faces of the bounds do not widen the box through perspective.
                    const auto p = camera->WorldToScreenPoint(engine::Vector3(x, y, b.center.z));
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
        }
        return std::array<float, 4>{minX, maxX, minY, maxY};
    };
    // Has to be measured before the model turns below, because its width on screen changes with
    // the angle.
    const auto box = screenBox();
    const float panelWidth = corners[3].x - corners[0].x;
    // The tolerance grows with the panel: for one 500 pixels wide, 460 to 540 pass.
    EXPECT_NEAR(box[1] - box[0], panelWidth, panelWidth * 0.08f) << "as wide as the panel";
    EXPECT_NEAR((box[0] + box[1]) * 0.5f, (corners[0].x + corners[2].x) * 0.5f, 8.f) << "centred on the panel";
    EXPECT_NEAR((box[2] + box[3]) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 8.f);

    const engine::Quaternion before = model->transform().rotation();
    screen->clients->RunFor(1.f);
    // Angle gives the size of the turn between the two rotations but not its direction, so a model
    // that turns the other way passes too.
    EXPECT_NEAR(engine::Quaternion::Angle(before, model->transform().rotation()), 90.f, 3.f) << "90 degrees a second";

    ASSERT_TRUE(screen->Press(A::kNextButton));
    ASSERT_NE(armoury->PreviewModel(), nullptr);
    // Counts the meshes of the whole scene, so a model left from the previous page shows up;
    // equally, any other mesh added to this screen would break the comparison.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::MeshRenderer>().size(),
              armoury->PreviewModel()->GetComponentsInChildren<engine::MeshRenderer>().size())
        << "one preview at a time";
    ASSERT_TRUE(screen->Press(A::kBackButton));
    screen->Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<engine::MeshRenderer>().empty()) << "closing the screen takes the preview away";
}

TEST_F(Armoury, APurchaseIsInTheStoreReopenedFromDisk) {
    int price = 0;
    WeaponId id{};
    {
        OpenArmoury(5000);
        ASSERT_TRUE(screen->Press(A::kSniperTab));
        // Price and id are copied out because the screen and its armoury are gone once the block
        // ends.
        price = armoury->SelectedWeapon()->Price;
        id = armoury->SelectedWeapon()->weaponId;
        ASSERT_TRUE(screen->Press(A::kPurchaseButton));
        screen.reset();
    }
    // Opened only after the first screen is destroyed, so the coins, ownership and equipped slot
    // below have to come from what was stored.
    test::ShopScreen again;
    auto wallet = engine::Resources::Load<Money>(Money::kResourcePath);
    EXPECT_EQ(wallet->Value(), 5000 - price);
    EXPECT_TRUE(WeaponSelection::IsWeaponPurchased(id));
    EXPECT_EQ(WeaponSelection::GetEquippedWeapon(WeaponParams::Find(id)->Slot), id);
}

TEST_F(Armoury, AHardKillRightAfterAPurchaseKeepsCoinsAndOwnershipInStep) {
    // The purchase runs in a child process that is killed at once, without the store's save at a clean
    // quit: what is on disk is what the purchase flushed itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OpenArmoury(5000);
        // Puts the 5000 coins on disk as the starting point. Whatever the disk holds beyond that
        // afterwards was written by the purchase itself.
        PlayerPrefs::Save();
        const bool pressed = screen->Press(A::kSniperTab) && screen->Press(A::kPurchaseButton);
        // _exit runs no destructors and no exit handlers, so neither the fixture nor the store can
        // save on the way out. It also keeps the child from going on through the remaining tests;
        // code 3 tells the parent that a press failed.
        _exit(pressed ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so WIFEXITED is tested before the code is read.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not buy";
    // The parent opens its own screen only after the child has ended, so it starts from the files
    // as the child left them.
    test::ShopScreen again;
    const auto wallet = engine::Resources::Load<Money>(Money::kResourcePath);
    const auto& sniperTab = NamesOf(WeaponSlot::Sniper);
    // Makes sure that the search below finds a weapon; otherwise bought would stay null and be
    // dereferenced.
    ASSERT_FALSE(sniperTab.empty());
    WeaponParams const* bought = nullptr;
    for (const auto& weapon : WeaponParams::GetAll())
        if (weapon->Slot == WeaponSlot::Sniper) {
            // The first sniper in the definitions is the one the child bought, since the tab
            // starts at its first weapon.
            bought = weapon.get();
            break;
        }
    // Coins and ownership are both checked, because a flush of only one would either charge for
    // nothing or give the weapon away.
    EXPECT_EQ(wallet->Value(), 5000 - bought->Price);
    EXPECT_TRUE(WeaponSelection::IsWeaponPurchased(bought->weaponId));
}
