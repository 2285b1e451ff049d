/*
 * Assembles the main screen in dependency order: the service hub and its connector, the canvas,
 * the version check, then the manager that receives pointers to all of these. The command buttons
 * come next, each holding its command and a pointer to that manager, so a press can lead back to
 * one place. The remaining sections add themselves to the same canvas, where later children lie
 * over earlier ones; the settings panel therefore closes the sequence.
 */
#include "game/scenes/ShopSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LevelLoader.h"
#include "game/foundation/ShowGameObjectOnClick.h"
#include "game/frontend/MainScreenCommandButton.h"
#include "game/frontend/MainScreenManager.h"
#include "game/frontend/Money.h"
#include "game/frontend/NameInput.h"
#include "game/frontend/PlayStoreButton.h"
#include "game/frontend/PlayerNameManager.h"
#include "game/frontend/RateButton.h"
#include "game/frontend/Settings.h"
#include "game/frontend/ShareButton.h"
#include "game/frontend/Stats.h"
#include "game/frontend/StoreLinks.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelConnector.h"
#include "game/match/VersionManager.h"
#include "game/scenes/ArmouryBuilder.h"
#include "game/scenes/BonusCoinsBuilder.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/ServiceStatusBuilder.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/WeaponShopBuilder.h"

namespace torvex {

using engine::Color;
using engine::Vector2;
using Command = MainScreenManager::Command;

namespace {

// Used by the share, store and settings buttons. The training buttons spell out the same values in
// Build, so a new colour has to be set in both places.
const Color kButtonColor(0.2f, 0.35f, 0.55f, 1.f);
const Color kPanelColor(0.08f, 0.1f, 0.15f, 0.85f);

// The name, its field and the hint under it, top left.
void BuildNickname(engine::ui::RectTransform& canvas, engine::GameObject& screen) {
    auto& caption = SceneWidgets::Label(canvas, "NickNameLabel", "YOUR NAME", Vector2(0.f, 1.f), Vector2(40.f, -36.f),
                                        Vector2(380.f, 30.f), 22);
    caption.alignment = engine::ui::TextAnchor::MiddleLeft;
    auto& field = SceneWidgets::TextField(canvas, ShopSceneBuilder::kNickNameInput, Vector2(0.f, 1.f), Vector2(40.f, -70.f),
                                          Vector2(380.f, 64.f), "", 30);
    // NameInput sits on the field itself, while the PlayerNameManager below sits on the main
    // screen's object and reaches the field and the hint through pointers.
    field.gameObject().AddComponent<NameInput>();
    auto& hint = SceneWidgets::Label(canvas, ShopSceneBuilder::kNickNameHint, "Tap to change your name", Vector2(0.f, 1.f),
                                     Vector2(40.f, -138.f), Vector2(380.f, 30.f), 20);
    hint.alignment = engine::ui::TextAnchor::MiddleLeft;
    hint.color = Color(1.f, 0.8f, 0.4f, 1.f);

    auto& names = screen.AddComponent<PlayerNameManager>();
    names.nickNameInput = &field;
    // The hint is handed over as an object and not as a text, so it can be switched on and off as
    // a whole.
    names.TapToChangeNickText = &hint.gameObject();
}

// The career panel, bottom left: one row per count, and the rate button once enough matches were played.
void BuildStats(engine::ui::RectTransform& canvas, const engine::AssetRef<StoreLinks>& store) {
    auto& panel = SceneWidgets::Place(canvas, ShopSceneBuilder::kStatsPanel, Vector2(0.f, 0.f), Vector2(40.f, 40.f),
                                      Vector2(380.f, 340.f));
    panel.gameObject().AddComponent<engine::ui::Image>().color = kPanelColor;
    SceneWidgets::Label(panel, "Title", "CAREER", Vector2(0.5f, 1.f), Vector2(0.f, -10.f), Vector2(340.f, 40.f), 26);
    // Adds one caption and value pair and returns the value's text for Stats to hold. The value's
    // object gets the plain name and the caption's the name with Label added, as in KillsText and
    // KillsTextLabel, so a search for the public name finds the number.
    auto row = [&](const char* name, const char* caption, int index) -> engine::Handle<engine::ui::Text> {
        // Rows are 38 apart and 34 high, which leaves a gap of 4. Index 0 lies at -56 and index 4,
        // the coins, at -56 - 152 = -208. A sixth row would reach -246 and come close to the rate
        // button at the panel's foot.
        const float y = -56.f - 38.f * static_cast<float>(index);
        auto& label = SceneWidgets::Label(panel, std::string(name) + "Label", caption, Vector2(0.f, 1.f), Vector2(24.f, y),
                                          Vector2(220.f, 34.f), 24);
        label.alignment = engine::ui::TextAnchor::MiddleLeft;
        auto& value = SceneWidgets::Label(panel, name, "", Vector2(1.f, 1.f), Vector2(-24.f, y), Vector2(140.f, 34.f), 24);
        value.alignment = engine::ui::TextAnchor::MiddleRight;
        return &value;
    };
    auto& stats = panel.gameObject().AddComponent<Stats>();
    stats.totalKillsText = row(ShopSceneBuilder::kKillsText, "KILLS", 0);
    stats.totalDeathsText = row(ShopSceneBuilder::kDeathsText, "DEATHS", 1);
    stats.kdRatioText = row(ShopSceneBuilder::kKdRatioText, "K/D", 2);
    stats.finishedMatchesText = row(ShopSceneBuilder::kFinishedMatchesText, "MATCHES", 3);
    stats.coinText = row(ShopSceneBuilder::kCoinText, "COINS", 4);
    stats.money = engine::Resources::Load<Money>(Money::kResourcePath);
    // The limit goes to Stats together with the button set below; the builder itself neither
    // compares the count nor hides the button.
    stats._minFinishedMatchesToRate = ShopSceneBuilder::kMinFinishedMatchesToRate;
    auto& rate = SceneWidgets::Panel(panel, ShopSceneBuilder::kRateButton, "RATE THE GAME", Vector2(0.5f, 0.f),
                                     Vector2(0.f, 14.f), Vector2(300.f, 52.f), Color(0.85f, 0.45f, 0.1f, 1.f));
    rate.AddComponent<RateButton>()._store = store;
    stats.rateButton = &rate;
}

}  // namespace

void ShopSceneBuilder::Build(engine::Scene& scene) {
    SceneWidgets::Fader(scene);

    // One object carries the callbacks, the connector and the session components that
    // ServiceStatusBuilder adds. The connector's reference is kept for the manager further down.
    auto& quorel = scene.CreateObject("Quorel");
    quorel.AddComponent<QuorelCallbacks>();
    auto& connector = quorel.AddComponent<QuorelConnector>();

    auto& canvas = SceneWidgets::RootCanvas(scene, "MainCanvas");
    ServiceStatusBuilder::AddToMainScreen(scene, quorel, canvas);
    SceneWidgets::Label(canvas, "Title", "TORVEX", Vector2(0.5f, 1.f), Vector2(0.f, -60.f), Vector2(600.f, 90.f), 64);

    // Before the manager, so that the check has begun when the manager's flow first looks at it.
    auto& versionObject = scene.CreateObject("VersionManager");
    auto& version = versionObject.AddComponent<VersionManager>();
    version.versionText = &SceneWidgets::Label(canvas, "VersionText", "", Vector2(1.f, 0.f), Vector2(-20.f, 20.f),
                                               Vector2(200.f, 30.f), 20);
    // A root canvas of its own and not a child of MainCanvas, so that switching the main canvas
    // off does not take the notice with it.
    auto& update = SceneWidgets::RootCanvas(scene, "UpdateGameCanvas", 50);
    SceneWidgets::Label(update, "Notice", "A new version of the game is available. Please update.",
                        Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), Vector2(1000.f, 60.f), 34);
    // Hidden from the start; the version manager gets the object through the pointer below and can
    // show it.
    update.gameObject().SetActive(false);
    version.updateGameCanvas = &update.gameObject();

    auto& screen = scene.CreateObject("MainScreen");
    auto& manager = screen.AddComponent<MainScreenManager>();
    // The manager works through these four pointers, so each target has to be built or added by
    // the time it is assigned. The level loader shares the manager's object.
    manager._mainCanvas = &canvas.gameObject();
    manager._levelLoader = &screen.AddComponent<LevelLoader>();
    manager._quorelConnector = &connector;
    manager.versionManager = &version;

    struct ButtonSpec {
        const char* name;
        const char* caption;
        Command command;
        float y;
    };
    // y is the offset from the canvas centre. The training buttons are 80 apart and 64 high,
    // leaving 16 between them. The battle button, 90 high at 60, ends at 15, and the first
    // training button, at -30, begins at 2, so the gap there is 13. A further mode needs a row
    // here and a value of Command.
    const ButtonSpec buttons[] = {{kBattleButton, "BATTLE", Command::Battle, 60.f},
                                  {kTrainingEasyButton, "TRAINING: EASY", Command::TrainingEasy, -30.f},
                                  {kTrainingNormalButton, "TRAINING: NORMAL", Command::TrainingNormal, -110.f},
                                  {kTrainingHardButton, "TRAINING: HARD", Command::TrainingHard, -190.f}};
    for (const auto& entry : buttons) {
        // The battle button differs from the training ones only in size and colour, and this flag
        // decides both.
        const bool battle = entry.command == Command::Battle;
        auto& go = SceneWidgets::Panel(canvas, entry.name, entry.caption, Vector2(0.5f, 0.5f), Vector2(0.f, entry.y),
                                       Vector2(battle ? 420.f : 360.f, battle ? 90.f : 64.f),
                                       battle ? Color(0.85f, 0.45f, 0.1f, 1.f) : Color(0.2f, 0.35f, 0.55f, 1.f));
        auto& button = go.AddComponent<MainScreenCommandButton>();
        // The buttons share one component type, and the command alone tells their presses apart.
        button._command = entry.command;
        button._mainScreenManager = &manager;
    }

    // Loaded once and given to the rate, share and store buttons, so all three use the same links.
    const auto store = StoreLinks::Shared();
    BuildNickname(canvas, screen);
    BuildStats(canvas, store);
    BonusCoinsBuilder::Build(canvas);
    WeaponShopBuilder::Build(scene, canvas);
    auto& share = SceneWidgets::Panel(canvas, kShareButton, "SHARE", Vector2(1.f, 0.f), Vector2(-40.f, 144.f),
                                      Vector2(260.f, 64.f), kButtonColor);
    share.AddComponent<ShareButton>()._store = store;
    auto& storePage = SceneWidgets::Panel(canvas, kStoreButton, "STORE", Vector2(1.f, 0.f), Vector2(-40.f, 64.f),
                                          Vector2(260.f, 64.f), kButtonColor);
    storePage.AddComponent<PlayStoreButton>()._store = store;
    // A new section of the canvas belongs before the settings block that follows, or it would lie
    // over the open settings panel.
    ArmouryBuilder::Build(scene, canvas);

    // Last, so that the open panel lies over everything else on the canvas.
    auto& settings = SceneWidgets::Panel(canvas, kSettingsButton, "SETTINGS", Vector2(1.f, 1.f), Vector2(-40.f, -40.f),
                                         Vector2(260.f, 64.f), kButtonColor);
    // Build returns the panel already inactive, and this button is what opens it. The button was
    // created in the statement before, so the open panel covers it as well.
    settings.AddComponent<ShowGameObjectOnClick>()._go = &SettingsPanel::Build(canvas, Settings::Shared());
}

}  // namespace torvex
