/*
 * Builds the scene that runs a match: a canvas with its screens, the touch controls, and a
 * GameManager object holding the match logic. BuildMatchCanvas comes first and returns pointers to
 * its screens, which Build then wires into Respawning and GameManager. The canvas, the touch root
 * and the GameManager object each get a MatchObjectsCarrier. The components refer to each other
 * through raw pointers set here, so an object has to be built before the one that points to it.
 */
#include "game/scenes/MainSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MatchObjectsCarrier.h"
#include "game/foundation/SetTextFromVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/frontend/Settings.h"
#include "game/frontend/Stats.h"
#include "game/hud/CommandButton.h"
#include "game/hud/DeathView.h"
#include "game/hud/GameMenu.h"
#include "game/hud/GameResults.h"
#include "game/hud/GoToMainMenuButton.h"
#include "game/hud/MatchFinishedView.h"
#include "game/hud/PauseInSingleplayer.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/LockRoom.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/Respawning.h"
#include "game/match/RoomJoiner.h"
#include "game/match/RoomTimer.h"
#include "game/scenes/MatchConfig.h"
#include "game/scenes/MatchHudBuilder.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/ServiceStatusBuilder.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "game/scenes/TouchControlsCanvas.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using MenuCommand = GameMenu::MenuCommand;

namespace {

const Vector2 kCentre(0.5f, 0.5f);
const Color kButtonColor(0.2f, 0.35f, 0.55f, 1.f);
const Color kViewColor(0.05f, 0.07f, 0.1f, 0.85f);

// Menu rows are 90 units apart (90, 0, -90), so a height of 70 leaves a gap of 20. Above 90 the
// buttons would overlap.
const Vector2 kMenuButtonSize(320.f, 70.f);

// The button stores only a command and the address of the menu, so all buttons of the match canvas
// act through the one GameMenu passed in, which has to live as long as they do.
void MenuButton(RectTransform& parent, const char* name, const char* caption, Vector2 anchor, Vector2 position,
                Vector2 size, MenuCommand command, GameMenu& menu) {
    auto& button = SceneWidgets::Panel(parent, name, caption, anchor, position, size, kButtonColor)
                       .AddComponent<CommandButton>();
    button._command = command;
    button._menu = &menu;
}

// An undimmed screen gets no image of its own, so the match stays visible behind its widgets. A
// dimmed one covers it with a dark colour at 0.85 alpha.
RectTransform& Screen(RectTransform& canvas, const char* name, bool dimmed) {
    auto& rect = SceneWidgets::Fill(canvas, name);
    if (dimmed) rect.gameObject().AddComponent<engine::ui::Image>().color = kViewColor;
    return rect;
}

// Pointers into the scene, not owned. BuildMatchCanvas sets all five before it returns, so Build
// uses them without null checks.
struct MatchScreens {
    GameObject* gameScreen = nullptr;
    GameObject* waiting = nullptr;
    GameMenu* menu = nullptr;
    SpawnView* spawnView = nullptr;
    DeathView* deathView = nullptr;
};

MatchScreens BuildMatchCanvas(engine::Scene& scene, const engine::AssetRef<StringVariable>& loadingState) {
    // Order 10 places this canvas above the name labels, whose canvas uses 4.
    auto& canvas = SceneWidgets::RootCanvas(scene, "MatchCanvas", 10);
    canvas.gameObject().AddComponent<MatchObjectsCarrier>();
    MatchScreens screens;

    auto& loading = SceneWidgets::Label(canvas, "LoadingText", "", Vector2(0.5f, 0.f), Vector2(0.f, 90.f),
                                        Vector2(800.f, 40.f), 26);
    loading.gameObject().AddComponent<SetTextFromVariable>()._variable = loadingState;

    // Added before any screen because the buttons need its address. Its own pointers to the
    // screens are filled in further down, once those exist.
    auto& menu = canvas.gameObject().AddComponent<GameMenu>();
    screens.menu = &menu;
    auto& gameScreen = Screen(canvas, MainSceneBuilder::kGameScreen, false);
    // Top right, clear of the look pad and the buttons over it.
    MenuButton(gameScreen, MainSceneBuilder::kMenuButton, "II", Vector2(1.f, 1.f), Vector2(-100.f, -70.f),
               Vector2(80.f, 60.f), MenuCommand::ShowMenu, menu);
    // Starts hidden. GameManager receives this object as _gameScreen.
    gameScreen.gameObject().SetActive(false);
    screens.gameScreen = &gameScreen.gameObject();

    auto& menuCanvas = Screen(canvas, "Menu", true);
    SceneWidgets::Label(menuCanvas, "Title", "PAUSE", kCentre, Vector2(0.f, 200.f), Vector2(600.f, 70.f), 48);
    MenuButton(menuCanvas, "ResumeButton", "RESUME", kCentre, Vector2(0.f, 90.f), kMenuButtonSize, MenuCommand::GoBack, menu);
    MenuButton(menuCanvas, MainSceneBuilder::kSettingsButton, "SETTINGS", kCentre, Vector2(0.f, 0.f), kMenuButtonSize,
               MenuCommand::ShowSettings, menu);
    MenuButton(menuCanvas, "QuitButton", "QUIT MATCH", kCentre, Vector2(0.f, -90.f), kMenuButtonSize, MenuCommand::Quit, menu);

    // The settings screen on a canvas of its own; its back button closes it, which takes the menu out of its
    // settings state. Its settings asset keeps the volume and sensitivity loaded for the whole match.
    GameObject& settingsCanvas = SettingsPanel::Build(canvas, Settings::Shared());
    settingsCanvas.AddComponent<engine::ui::Canvas>();

    auto& confirmation = Screen(canvas, "Confirmation", true);
    SceneWidgets::Label(confirmation, "Question", "Leave the match?", kCentre, Vector2(0.f, 110.f), Vector2(600.f, 60.f), 34);
    MenuButton(confirmation, "YesButton", "YES", kCentre, Vector2(0.f, 20.f), kMenuButtonSize, MenuCommand::Confirm, menu);
    // Sends the same GoBack as RESUME. The button passes on nothing else, so the menu has to know
    // from its own state which screen is being left.
    MenuButton(confirmation, "NoButton", "NO", kCentre, Vector2(0.f, -70.f), kMenuButtonSize, MenuCommand::GoBack, menu);
    menu._menuCanvas = &menuCanvas.gameObject();
    menu._settingsCanvas = &settingsCanvas;
    menu._confirmationCanvas = &confirmation.gameObject();
    // Hidden before the pause joins them, so that building the scene pauses nothing.
    for (GameObject* screen : {&menuCanvas.gameObject(), &settingsCanvas, &confirmation.gameObject()}) {
        screen->SetActive(false);
        screen->AddComponent<PauseInSingleplayer>();
    }

    auto& waiting = Screen(canvas, MainSceneBuilder::kWaitingForPlayers, false);
    SceneWidgets::Label(waiting, "Text", "Waiting for more players...", Vector2(0.5f, 1.f), Vector2(0.f, -120.f),
                        Vector2(800.f, 50.f), 32);
    screens.waiting = &waiting.gameObject();

    screens.spawnView = &SpawnViewBuilder::Build(Screen(canvas, "SpawnView", true));

    // Unlike the menu screens and the results, this one is not deactivated here, so its DeathView
    // is not held back by an inactive object.
    auto& death = Screen(canvas, "DeathView", true);
    auto& deathView = death.gameObject().AddComponent<DeathView>();
    SceneWidgets::Label(death, "KilledBy", "KILLED BY", kCentre, Vector2(0.f, 60.f), Vector2(600.f, 50.f), 34);
    // Only the name label is handed to the view. The caption above it is fixed text.
    deathView._killerNameText = &SceneWidgets::Label(death, "KillerName", "", kCentre, Vector2(0.f, 0.f),
                                                     Vector2(600.f, 50.f), 34);
    screens.deathView = &deathView;

    auto& results = Screen(canvas, MainSceneBuilder::kResults, true);
    results.gameObject().AddComponent<MatchFinishedView>()._teamResultText =
        &SceneWidgets::Label(results, MainSceneBuilder::kOutcomeText, "", kCentre, Vector2(0.f, 120.f),
                             Vector2(700.f, 90.f), 64);
    SceneWidgets::Panel(results, MainSceneBuilder::kMainMenuButton, "MAIN MENU", kCentre, Vector2(0.f, -120.f),
                        Vector2(360.f, 80.f), kButtonColor)
        .AddComponent<GoToMainMenuButton>();
    // Hidden until the round is over, so the results are filled only when they are shown.
    results.gameObject().SetActive(false);
    // Sits on the canvas and not on the results object, which is inactive: a component there would
    // not run, and so could not show its own screen.
    canvas.gameObject().AddComponent<GameResults>()._resultCanvas = &results.gameObject();
    return screens;
}

}  // namespace

void MainSceneBuilder::Build(engine::Scene& scene) {
    SceneWidgets::Fader(scene);
    // The loading label and GameManager share this one variable, so the text on screen follows the
    // state without either knowing the other.
    const auto loadingState = engine::Resources::Load<StringVariable>(kLoadingStatePath);
    // Has to precede the GameManager object, whose components are given these pointers.
    const MatchScreens screens = BuildMatchCanvas(scene, loadingState);
    // The canvas hides itself as it wakes and the driver and the respawn cycle show it while the local
    // player may act, so it hangs under a root that stays active: the carrier must run its per-frame
    // step to hand the controls to the map, and must have woken to keep them through the map's load.
    auto& touch = scene.CreateObject(kTouchControls);
    touch.AddComponent<MatchObjectsCarrier>();
    auto& touchCanvas = scene.CreateObject(kTouchCanvas);
    touchCanvas.transform().SetParent(&touch.transform(), false);
    TouchControlsCanvas::Build(touchCanvas);

    auto& go = scene.CreateObject("GameManager");
    go.AddComponent<MatchObjectsCarrier>();
    go.AddComponent<QuorelCallbacks>();
    ServiceStatusBuilder::AddToMatch(go);
    // Counts the career kills, deaths and finished matches while the match is played; it shows nothing here.
    go.AddComponent<Stats>();
    // The id is a constant, so every client that builds this scene gives the view the same one,
    // and messages for it find their counterpart.
    go.AddComponent<engine::net::NetworkView>().sceneViewId = kRoomTimerViewId;
    auto& timer = go.AddComponent<RoomTimer>();
    // The duration comes from MatchConfig, and LockRoom below watches this same timer, so the two
    // cannot disagree about the round's length.
    timer._roundDuration = MatchConfig::RoundDuration();
    go.AddComponent<LockRoom>()._roomTimer = &timer;
    auto& joiner = go.AddComponent<RoomJoiner>();
    auto& respawning = go.AddComponent<Respawning>();
    respawning._spawnView = screens.spawnView;
    respawning._deathView = screens.deathView;

    // Added after the joiner and the timer because it points to both. The fields are filled only
    // after AddComponent returns, so its constructor cannot rely on them.
    auto& manager = go.AddComponent<GameManager>();
    manager._roomJoiner = &joiner;
    manager._roomTimer = &timer;
    manager._gameScreen = screens.gameScreen;
    manager._gameMenu = screens.menu;
    manager._waitingForPlayersUI = screens.waiting;
    manager._gameLoadingState = loadingState;
    // Runs last and receives the whole object, so every component added above is already on it
    // when the HUD is built.
    MatchHudBuilder::Build(scene, go);
}

}  // namespace torvex
