// The buy-before-spawn view as the match scene builds it, driven by pointer events frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/hud/SpawnView.h"
#include "game/hud/WeaponLoadoutManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/TempFolder.h"

using namespace torvex;
using engine::Color;
using engine::GameObject;
using engine::ui::Button;
using engine::ui::Text;

namespace {

constexpr const char* kScene = "SpawnViewTest";

// The static local makes the registration run once per process however many tests ask for it. It
// returns a bool so that a fixture can call it from a member initialiser.
bool RegisterScene() {
    static const bool once = [] {
        engine::SceneManager::RegisterBuilder(kScene, [](engine::Scene& scene) {
            auto& canvas = SceneWidgets::RootCanvas(scene, "Canvas");
            SpawnViewBuilder::Build(SceneWidgets::Fill(canvas, "SpawnView"));
        });
        return true;
    }();
    return once;
}

GameObject& Object(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
}

std::string Caption(const std::string& button) { return Object(button).GetComponentInChildren<Text>(true)->text; }
Color ImageColor(const std::string& button) { return Object(button).GetComponent<engine::ui::Image>()->color; }
bool Interactable(const std::string& button) { return Object(button).GetComponent<Button>()->interactable(); }
// A button without the warning child counts as showing no warning.
bool WarningShown(const std::string& button) {
    engine::Transform* child = Object(button).transform().Find(SpawnView::kNotEnoughCoins);
    return child && child->gameObject().activeSelf();
}

// For tests that own their client instead of using the fixture. It runs one frame, enough for the
// tap to be handled, where the fixture's Tap runs a second one for the view to show the result.
void Tap0(const std::string& name, test::ClientHarness& clients) {
    ASSERT_TRUE(test::Press(name)) << name << " is not on screen";
    clients.Step();
}

// Exact comparison, alpha included, which suits colours that are assigned whole and not blended.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

const Color kGreen(0.f, 1.f, 0.f, 1.f);
const Color kWhite(1.f, 1.f, 1.f, 1.f);
const Color kRed(1.f, 0.f, 0.f, 1.f);

// Loads the view in a fresh client for each test. The stored coins are deleted before the scene
// loads, so no balance from an earlier test carries over, and the tests then set their own with
// Coins before they open the view.
class SpawnViewScene : public ::testing::Test {
protected:
    SpawnViewScene() {
        engine::PlayerPrefs::DeleteKey(Money::kKey);
        clients.engine().scenes().LoadNow(kScene);
        view = engine::Object::FindObjectOfType<SpawnView>(true);
        money = engine::Resources::Load<Money>(Money::kResourcePath);
    }
    void Coins(int coins) { money->ForceValue(coins); }
    // Opens the view and lets its late step build it.
    void Open() {
        view->Show();
        clients.Step();
    }
    // A finger's tap on the object, then the frame that handles it and the late step that shows it.
    void Tap(const std::string& name) {
        ASSERT_TRUE(test::Press(name)) << name << " is not on screen";
        clients.Step();
        clients.Step();
    }
    // Inactive children are left out, so the counts and searches built on this see just the lines
    // on display.
    std::vector<GameObject*> Lines() const {
        std::vector<GameObject*> lines;
        for (engine::Transform* child : Object(SpawnViewBuilder::kWeaponLines).transform().children())
            if (child->gameObject().activeSelf()) lines.push_back(&child->gameObject());
        return lines;
    }
    // Matches on the first text found in a line, which has to be the weapon's name and not the
    // caption of its button. Gives null when no line on display carries the name.
    GameObject* LineOf(WeaponId id) const {
        const std::string name(WeaponSpecs::Get(id).Name());
        for (GameObject* line : Lines())
            if (line->GetComponentInChildren<Text>()->text == name) return line;
        return nullptr;
    }
    // A slide moves the panel along x, so the distance from the value read at rest tells whether
    // it is displaced.
    float PanelX() const {
        return Object(SpawnViewBuilder::kLoadoutPanel).GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    }

    bool registered = RegisterScene();
    test::ClientHarness clients{1};
    SpawnView* view = nullptr;
    engine::AssetRef<Money> money;
};

}  // namespace

// One extra (grenades) at each kind of price, tapped once: what it shows before and after.
struct ExtraCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    int price;
    int coins;
    // before the tap, then after it
    std::string labelBefore, labelAfter;
    Color colourBefore, colourAfter;
    bool interactableBefore, interactableAfter;
    bool warningBefore, warningAfter;
    int coinsAfter;
    bool bought;
};

// The base fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class SpawnViewExtras : public SpawnViewScene, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(SpawnViewExtras, LabelColourInteractableWarningAndCoinsBeforeAndAfterBuying) {
    const ExtraCase& c = GetParam();
    // Price and coins are set before the view opens, since the labels, colours and warnings
    // checked next are built from them in that first step.
    view->_GrenadesPrice = c.price;
    Coins(c.coins);
    Open();
    const std::string button = SpawnViewBuilder::kGrenadesButton;
    EXPECT_EQ(Caption(button), c.labelBefore);
    EXPECT_TRUE(Same(ImageColor(button), c.colourBefore));
    EXPECT_EQ(Interactable(button), c.interactableBefore);
    EXPECT_EQ(WarningShown(button), c.warningBefore);
    EXPECT_EQ(Object(SpawnViewBuilder::kCoinsText).GetComponent<Text>()->text, std::to_string(c.coins) + " coins");

    // The unaffordable button is tapped as well: the press still has to land on it, and the
    // expectations after it show that a button that is not interactable sells nothing.
    Tap(button);
    EXPECT_EQ(view->GrenadesBought(), c.bought);
    EXPECT_EQ(Caption(button), c.labelAfter);
    EXPECT_TRUE(Same(ImageColor(button), c.colourAfter));
    EXPECT_EQ(Interactable(button), c.interactableAfter);
    EXPECT_EQ(WarningShown(button), c.warningAfter);
    EXPECT_EQ(money->Value(), c.coinsAfter);
    // The default of -1 is no possible balance here, so a key that was never written cannot pass
    // for a stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), c.coinsAfter) << "the wallet is stored";
    EXPECT_EQ(Object(SpawnViewBuilder::kCoinsText).GetComponent<Text>()->text, std::to_string(c.coinsAfter) + " coins");
}

// The affordable case pays 500 - 200 = 300. The unaffordable one is a single coin short, 199
// against 200, which checks the price limit from just below, and its state is the same before and
// after the tap. The free case turns green like a purchase but keeps its FREE label and all 50
// coins.
INSTANTIATE_TEST_SUITE_P(
    FreeAffordableUnaffordable, SpawnViewExtras,
    ::testing::Values(
        ExtraCase{"free", 0, 50, "GRENADES\nFREE", "GRENADES\nFREE", kWhite, kGreen, true, false, false, false, 50, true},
        ExtraCase{"affordable", 200, 500, "GRENADES\n200 coins", "GRENADES\nPURCHASED", kWhite, kGreen, true, false,
                  false, false, 300, true},
        ExtraCase{"unaffordable", 200, 199, "GRENADES\n200 coins", "GRENADES\n200 coins", kRed, kRed, false, false,
                  true, true, 199, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpawnViewScene, APurchaseBlinksTheCoinsRedForHalfASecond) {
    Coins(1000);
    Open();
    auto* coins = Object(SpawnViewBuilder::kCoinsText).GetComponent<Text>();
    // Read before the purchase, so the end of the blink is compared with the text's own colour and
    // not with a fixed one.
    const Color resting = coins->color;
    Tap(SpawnViewBuilder::kKevlarButton);
    EXPECT_TRUE(Same(coins->color, kRed));
    // A little over the half second, so that the frame which restores the colour is surely
    // included.
    clients.RunFor(0.6f);
    EXPECT_TRUE(Same(coins->color, resting));
}

// Kevlar costs all 300 coins. With 0 left, grenades at 100 and speed at 1 are both out of reach,
// while radar at 0 still passes because a price equal to the balance is affordable. It shows that
// one purchase refreshes the other buttons, not just the one tapped.
TEST_F(SpawnViewScene, SpendingTheLastCoinsTurnsTheDearerExtrasRed) {
    view->_KevlarPrice = 300;
    view->_GrenadesPrice = 100;
    view->_radarPrice = 0;
    view->_SpeedPrice = 1;
    Coins(300);
    Open();
    EXPECT_TRUE(Interactable(SpawnViewBuilder::kGrenadesButton));
    Tap(SpawnViewBuilder::kKevlarButton);
    EXPECT_EQ(money->Value(), 0);
    EXPECT_TRUE(Same(ImageColor(SpawnViewBuilder::kGrenadesButton), kRed));
    EXPECT_TRUE(Same(ImageColor(SpawnViewBuilder::kSpeedButton), kRed));
    EXPECT_TRUE(WarningShown(SpawnViewBuilder::kSpeedButton));
    EXPECT_TRUE(Same(ImageColor(SpawnViewBuilder::kRadarButton), kWhite)) << "a free extra stays affordable";
    EXPECT_EQ(Caption(SpawnViewBuilder::kKevlarButton), "KEVLAR\nPURCHASED");
}

// Follows purchases through a whole life: they are kept when the view hides after a spawn request,
// and cleared when it is shown again. The coins are spent for good, so the balance at the second
// opening equals the one during the life.
TEST_F(SpawnViewScene, NothingBoughtCarriesIntoTheNextLife) {
    Coins(5000);
    Open();
    for (const char* extra : {SpawnViewBuilder::kKevlarButton, SpawnViewBuilder::kGrenadesButton,
                              SpawnViewBuilder::kRadarButton, SpawnViewBuilder::kSpeedButton})
        Tap(extra);
    ASSERT_TRUE(view->KevlarBought() && view->GrenadesBought() && view->RadarBought() && view->SpeedBought());
    // The request has to come before Hide. Hiding without one counts as a life that never came,
    // and would refund the coins and clear the purchases.
    Tap(MainSceneBuilder::kSpawnButton);
    ASSERT_TRUE(view->RespawnRequested());
    view->Hide();
    EXPECT_TRUE(view->KevlarBought()) << "what was bought holds through the life, for the respawn cycle to read";
    const int coinsInLife = money->Value();
    EXPECT_EQ(coinsInLife, 5000 - SpawnViewBuilder::kKevlarPrice - SpawnViewBuilder::kGrenadesPrice -
                               SpawnViewBuilder::kRadarPrice - SpawnViewBuilder::kSpeedPrice)
        << "a spawned life keeps what it paid for";

    Open();
    EXPECT_FALSE(view->KevlarBought() || view->GrenadesBought() || view->RadarBought() || view->SpeedBought());
    EXPECT_FALSE(view->RespawnRequested());
    EXPECT_TRUE(Interactable(MainSceneBuilder::kSpawnButton));
    EXPECT_EQ(Caption(SpawnViewBuilder::kKevlarButton), "KEVLAR\n300 coins");
    EXPECT_TRUE(Same(ImageColor(SpawnViewBuilder::kKevlarButton), kWhite));
    EXPECT_TRUE(view->CanRebuyPrevious()) << "the previous life's extras are remembered for a rebuy";
    EXPECT_EQ(money->Value(), coinsInLife);
}

// The counterpart of a spawned life: no spawn button is tapped, so Hide returns the price of both
// extras and clears their flags at once, without waiting for the next opening.
TEST_F(SpawnViewScene, ALifeThatNeverComesGetsItsCoinsBack) {
    Coins(1000);
    Open();
    Tap(SpawnViewBuilder::kGrenadesButton);
    Tap(SpawnViewBuilder::kSpeedButton);
    ASSERT_EQ(money->Value(), 1000 - SpawnViewBuilder::kGrenadesPrice - SpawnViewBuilder::kSpeedPrice);
    view->Hide();   // as the respawn cycle does when the match ends before the spawn
    EXPECT_EQ(money->Value(), 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Money::kKey, -1), 1000) << "the refund is stored";
    EXPECT_FALSE(view->GrenadesBought() || view->SpeedBought());
}

TEST_F(SpawnViewScene, TheRebuyButtonBuysThePreviousLifeAgain) {
    Coins(1000);
    Open();
    Tap(SpawnViewBuilder::kRadarButton);
    // Without the spawn request, Hide would refund the radar, and the balance checked at the end
    // counts on this first life having been paid for.
    Tap(MainSceneBuilder::kSpawnButton);
    view->Hide();
    Open();
    ASSERT_TRUE(view->rebuyButton);
    GameObject& rebuy = view->rebuyButton->gameObject();
    EXPECT_FALSE(rebuy.activeSelf()) << "no flow shows it";
    // Called directly because the button is inactive and so cannot be tapped.
    view->Rebuy(rebuy);
    EXPECT_TRUE(view->RadarBought());
    EXPECT_FALSE(view->KevlarBought());
    // Radar is paid for twice, once in each life. Kevlar was not part of the first life, so the
    // rebuy leaves it out.
    EXPECT_EQ(money->Value(), 1000 - 2 * SpawnViewBuilder::kRadarPrice);
    EXPECT_FALSE(view->CanRebuyPrevious());
}

// Covers the three states of a weapon line: held anyway, too dear, and for sale. The price checks
// depend on the weapon data, so the test first asserts that the data offers a weapon above 1000
// coins and an unequipped one at or below it.
TEST_F(SpawnViewScene, WeaponLinesShowEveryWeaponAndSellOnlyWhatTheLifeWouldNotHave) {
    Coins(1000);
    Open();
    ASSERT_EQ(Lines().size(), WeaponParams::GetAll().size());
    const auto equipped = WeaponSelection::GetEquippedWeapons();
    for (WeaponId id : equipped) {
        GameObject* line = LineOf(id);
        ASSERT_NE(line, nullptr);
        auto* button = line->GetComponentInChildren<Button>();
        EXPECT_EQ(button->GetComponentInChildren<Text>()->text, "OWNED") << "the life holds it anyway";
        EXPECT_FALSE(button->interactable());
    }
    // The dearest weapon is out of reach; a cheap one not equipped is for sale.
    const auto& all = WeaponParams::GetAll();
    const auto dearest = *std::max_element(all.begin(), all.end(), [](auto& a, auto& b) { return a->Price < b->Price; });
    // Guards the choice of balance: if no weapon cost more than 1000, the checks for an
    // unaffordable line would have nothing to work on.
    ASSERT_GT(dearest->Price, 1000);
    auto* dearButton = LineOf(dearest->weaponId)->GetComponentInChildren<Button>();
    EXPECT_FALSE(dearButton->interactable());
    EXPECT_TRUE(Same(dearButton->GetComponent<engine::ui::Image>()->color, kRed));
    EXPECT_EQ(dearButton->GetComponentInChildren<Text>()->text, std::to_string(dearest->Price) + " coins");

    const auto pistol2 = WeaponParams::Find(WeaponId::Pistol2);
    ASSERT_TRUE(pistol2 && pistol2->Price > 0 && pistol2->Price <= 1000);
    ASSERT_EQ(std::count(equipped.begin(), equipped.end(), WeaponId::Pistol2), 0);
    // Lines share their children's names, so the tap goes to this line's button by its place on screen.
    const auto corners = LineOf(WeaponId::Pistol2)->GetComponentInChildren<Button>()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite each other, so their average is the middle of the
    // button.
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    // Down and up at the same point with no frame between them make one tap. The first step then
    // handles it and the second lets the view rebuild the line.
    engine::ui::Input::PointerDown(0, centre);
    engine::ui::Input::PointerUp(0, centre);
    clients.Step();
    clients.Step();
    EXPECT_EQ(money->Value(), 1000 - pistol2->Price);
    // The line is looked up again after the purchase, so the check does not depend on the view
    // having kept the same objects.
    auto* bought = LineOf(WeaponId::Pistol2)->GetComponentInChildren<Button>();
    EXPECT_EQ(bought->GetComponentInChildren<Text>()->text, "OWNED");
    EXPECT_FALSE(bought->interactable());
    const auto weapons = view->BoughtWeapons();
    ASSERT_FALSE(weapons.empty());
    EXPECT_EQ(weapons.front(), WeaponId::Pistol2) << "the weapon bought goes in hand";
    EXPECT_EQ(weapons.back(), WeaponId::Knife);
    // The result is the full set for the life: the equipped weapons plus the one bought, with the
    // new one first and the knife last.
    EXPECT_EQ(weapons.size(), equipped.size() + 1);

    // These calls go past the buttons, which shows that the view itself refuses a weapon the life
    // already has and takes no coins for it.
    EXPECT_FALSE(view->TryBuyWeapon(WeaponId::Pistol2)) << "bought once";
    EXPECT_FALSE(view->TryBuyWeapon(WeaponId::Knife)) << "every life has the knife";
    EXPECT_EQ(money->Value(), 1000 - pistol2->Price);
}

// Passes the line handler an extra's button and the spawn button. Neither belongs to a weapon
// line, so coins, lines and weapons stay as they were; with nothing bought, the weapons for the
// life are just the equipped ones.
TEST_F(SpawnViewScene, AnObjectThatIsNoLineButtonBuysNothing) {
    Coins(1000);
    Open();
    const std::size_t lines = Lines().size();
    view->OnBuyButtonClicked(Object(SpawnViewBuilder::kKevlarButton));
    view->OnBuyButtonClicked(Object(MainSceneBuilder::kSpawnButton));
    clients.Step();
    EXPECT_EQ(money->Value(), 1000);
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_TRUE(view->BoughtWeapons() == WeaponSelection::GetEquippedWeapons());
}

// With three loadouts the index would go from 0 back to 2 and then forward to 0. A second Prev
// that was not ignored would end one further back, so the check for the last index also proves
// that the tap during the slide had no effect.
TEST_F(SpawnViewScene, PagingSlidesAndWrapsBothWaysAndIgnoresTapsWhileSliding) {
    auto* manager = engine::Object::FindObjectOfType<WeaponLoadoutManager>(true);
    ASSERT_NE(manager, nullptr);
    const auto& loadouts = manager->Loadouts();
    // With a single loadout the first is also the last, and wrapping could not be told from
    // standing still.
    ASSERT_GE(loadouts.size(), 2u);
    const int last = static_cast<int>(loadouts.size()) - 1;
    Open();
    auto* name = Object(SpawnViewBuilder::kLoadoutName).GetComponent<Text>();
    EXPECT_EQ(name->text, loadouts[0]->Name());
    const float rest = PanelX();

    Tap(SpawnViewBuilder::kPrevButton);
    EXPECT_TRUE(view->Animating());
    Tap(SpawnViewBuilder::kPrevButton);   // during the slide: ignored
    // Each tap runs two frames, so the slide has to be still going when this third tap is handled.
    Tap(MainSceneBuilder::kSpawnButton);  // ignored too
    EXPECT_FALSE(view->RespawnRequested());
    // The limit of 120 frames turns a slide that never ends into a failure instead of an endless
    // loop.
    ASSERT_TRUE(clients.RunUntil([&] { return !view->Animating(); }, 120));
    EXPECT_EQ(view->SelectedIndex(), last) << "before the first comes the last";
    EXPECT_EQ(name->text, loadouts[static_cast<std::size_t>(last)]->Name());
    EXPECT_EQ(manager->CurrentLoadout(), loadouts[static_cast<std::size_t>(last)]);
    EXPECT_NEAR(PanelX(), rest, 0.011f);

    Tap(SpawnViewBuilder::kNextButton);
    ASSERT_TRUE(clients.RunUntil([&] { return !view->Animating(); }, 120));
    EXPECT_EQ(view->SelectedIndex(), 0) << "past the last comes the first";
    EXPECT_EQ(name->text, loadouts[0]->Name());

    Tap(MainSceneBuilder::kSpawnButton);
    EXPECT_TRUE(view->RespawnRequested());
    EXPECT_FALSE(Interactable(MainSceneBuilder::kSpawnButton)) << "until the next rebuild";
}

TEST_F(SpawnViewScene, HidingDuringASlidePutsThePanelBackAtRest) {
    Open();
    const float rest = PanelX();
    Tap(SpawnViewBuilder::kNextButton);
    ASSERT_TRUE(view->Animating());
    // Makes sure the panel has really left its place, so that finding it at rest later is the work
    // of Hide and Show.
    ASSERT_GT(std::abs(PanelX() - rest), 1.f);
    view->Hide();
    Open();
    EXPECT_FALSE(view->Animating());
    EXPECT_FLOAT_EQ(PanelX(), rest);
    Tap(SpawnViewBuilder::kNextButton);
    EXPECT_TRUE(view->Animating()) << "paging works again";
}

struct BadClasses {
    // Completes the fixture's name in the test listing, as in "without a known weapon", and may
    // hold only letters, digits and underscores.
    const char* what;
    const char* file;      // written into "Classes"; none: the folder stays empty
    const char* content;
    const char* named;     // what the error names
};

// Does not build on SpawnViewScene, whose constructor loads the scene at once: here the asset root
// has to be replaced first.
class WeaponLoadoutsWithout : public ::testing::TestWithParam<BadClasses> {};

// Runs the view on an asset tree whose "Classes" folder is empty or holds one bad file. Asset root
// and log sink are both set before the scene loads, as the loadouts are read and the error is
// logged during that load. One error is expected, and the view must then work with no loadout at
// all.
TEST_P(WeaponLoadoutsWithout, AClearErrorAndTheViewShowsNoLoadoutButStillSpawns) {
    const BadClasses& c = GetParam();
    test::TempFolder root("classes");
    RegisterScene();
    {
        std::vector<std::string> errors;   // outlives the client whose log writes into it
        test::ClientHarness clients{1};
        // Every real asset folder but "Classes", as this client's assets.
        const std::filesystem::path real = engine::Resources::root();
        // Links stand in for copies, so the other assets are the real ones and only "Classes"
        // differs.
        for (const auto& entry : std::filesystem::directory_iterator(real))
            if (entry.path().filename() != "Classes")
                std::filesystem::create_symlink(entry.path(), root.path() / entry.path().filename());
        // Created in every case, so the case without a file has an empty folder and not an absent
        // one.
        std::filesystem::create_directories(root.path() / "Classes");
        if (c.file) {
            std::ofstream out(root.path() / "Classes" / c.file);
            out << c.content;
        }
        engine::Resources::SetRoot(root.path().string());
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) errors.emplace_back(message);
        });
        clients.engine().scenes().LoadNow(kScene);
        auto* view = engine::Object::FindObjectOfType<SpawnView>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        view->Show();
        clients.Step();
        EXPECT_EQ(view->CurrentLoadout(), nullptr);
        EXPECT_EQ(Object(SpawnViewBuilder::kLoadoutName).GetComponent<Text>()->text, "");
        // With no loadouts there is nothing to page to: both calls must leave the index at 0 and
        // start no slide, and the 30 frames give a wrongly started one time to show.
        view->OnNextClicked(Object(SpawnViewBuilder::kNextButton));
        view->OnPrevClicked(Object(SpawnViewBuilder::kPrevButton));
        clients.Run(30);
        EXPECT_FALSE(view->Animating());
        EXPECT_EQ(view->SelectedIndex(), 0);
        EXPECT_TRUE(Interactable(MainSceneBuilder::kSpawnButton)) << "the player can still spawn";
        Tap0(MainSceneBuilder::kSpawnButton, clients);
        EXPECT_TRUE(view->RespawnRequested());
        // The sink refers to the local list of errors, so it is removed before that list goes out
        // of scope.
        engine::Log::SetSink({});
    }
}

// One unknown weapon beside a known one rejects the whole loadout, as does a negative price. For
// the bad files the error is expected to contain the file's name without its extension, and for
// the empty folder the name of the folder.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, WeaponLoadoutsWithout,
    ::testing::Values(BadClasses{"AnyFile", nullptr, "", "Classes"},
                      BadClasses{"AKnownWeapon", "Odd.json", R"({"weapons": ["Knife", "Banana"]})", "Odd"},
                      BadClasses{"APriceOfZeroOrMore", "Cheap.json", R"({"weapons": ["Knife"], "price": -5})", "Cheap"}),
    [](const auto& info) { return std::string(info.param.what); });

// Checks the real asset data without a scene. The list must not be empty, or the loop would pass
// without checking anything.
TEST(WeaponLoadouts, TheShippedLoadoutsNameKnownWeaponsAtPricesOfZeroOrMore) {
    test::ClientHarness clients{1};
    const auto loadouts = engine::Resources::LoadAll<WeaponLoadout>(WeaponLoadout::kFolder);
    ASSERT_FALSE(loadouts.empty());
    for (const auto& loadout : loadouts) {
        EXPECT_FALSE(loadout->Weapons().empty()) << loadout->Name();
        EXPECT_GE(loadout->Price(), 0);
        for (WeaponId id : loadout->Weapons()) EXPECT_NE(WeaponParams::Find(id), nullptr) << loadout->Name();
    }
}
