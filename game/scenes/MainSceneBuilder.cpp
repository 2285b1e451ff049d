#include "game/scenes/MainSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MatchObjectsCarrier.h"
#include "game/foundation/PointerDownHandler.h"
#include "game/foundation/SetTextFromVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/hud/CommandButton.h"
#include "game/hud/DeathView.h"
#include "game/hud/GameMenu.h"
#include "game/hud/GameResults.h"
#include "game/hud/GoToMainMenuButton.h"
#include "game/hud/MatchFinishedView.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/LockRoom.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/Respawning.h"
#include "game/match/RoomJoiner.h"
#include "game/match/RoomTimer.h"
#include "game/scenes/MatchConfig.h"
#include "game/scenes/SceneWidgets.h"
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

void MenuButton(RectTransform& parent, const char* name, const char* caption, Vector2 position, MenuCommand command,
                GameMenu& menu) {
    auto& button = SceneWidgets::Panel(parent, name, caption, kCentre, position, Vector2(320.f, 70.f), kButtonColor)
                       .AddComponent<CommandButton>();
    button._command = command;
    button._menu = &menu;
}

RectTransform& Screen(RectTransform& canvas, const char* name, bool dimmed) {
    auto& rect = SceneWidgets::Fill(canvas, name);
    if (dimmed) rect.gameObject().AddComponent<engine::ui::Image>().color = kViewColor;
    return rect;
}

struct MatchScreens {
    GameObject* gameScreen = nullptr;
    GameObject* waiting = nullptr;
    GameMenu* menu = nullptr;
    SpawnView* spawnView = nullptr;
    DeathView* deathView = nullptr;
};

MatchScreens BuildMatchCanvas(engine::Scene& scene, const engine::AssetRef<StringVariable>& loadingState) {
    auto& canvas = SceneWidgets::RootCanvas(scene, "MatchCanvas", 10);
    canvas.gameObject().AddComponent<MatchObjectsCarrier>();
    MatchScreens screens;

    auto& loading = SceneWidgets::Label(canvas, "LoadingText", "", Vector2(0.5f, 0.f), Vector2(0.f, 90.f),
                                        Vector2(800.f, 40.f), 26);
    loading.gameObject().AddComponent<SetTextFromVariable>()._variable = loadingState;

    auto& menu = canvas.gameObject().AddComponent<GameMenu>();
    screens.menu = &menu;
    auto& gameScreen = Screen(canvas, MainSceneBuilder::kGameScreen, false);
    MenuButton(gameScreen, "MenuButton", "II", Vector2(560.f, 300.f), MenuCommand::ShowMenu, menu);
    gameScreen.gameObject().SetActive(false);
    screens.gameScreen = &gameScreen.gameObject();

    auto& menuCanvas = Screen(canvas, "Menu", true);
    MenuButton(menuCanvas, "ResumeButton", "RESUME", Vector2(0.f, 50.f), MenuCommand::GoBack, menu);
    MenuButton(menuCanvas, "QuitButton", "QUIT MATCH", Vector2(0.f, -50.f), MenuCommand::Quit, menu);
    auto& confirmation = Screen(canvas, "Confirmation", true);
    SceneWidgets::Label(confirmation, "Question", "Leave the match?", kCentre, Vector2(0.f, 110.f), Vector2(600.f, 60.f), 34);
    MenuButton(confirmation, "YesButton", "YES", Vector2(0.f, 20.f), MenuCommand::Confirm, menu);
    MenuButton(confirmation, "NoButton", "NO", Vector2(0.f, -70.f), MenuCommand::GoBack, menu);
    menu._menuCanvas = &menuCanvas.gameObject();
    menu._confirmationCanvas = &confirmation.gameObject();

    auto& waiting = Screen(canvas, MainSceneBuilder::kWaitingForPlayers, false);
    SceneWidgets::Label(waiting, "Text", "Waiting for more players...", Vector2(0.5f, 1.f), Vector2(0.f, -120.f),
                        Vector2(800.f, 50.f), 32);
    screens.waiting = &waiting.gameObject();

    auto& spawn = Screen(canvas, "SpawnView", true);
    auto& spawnView = spawn.gameObject().AddComponent<SpawnView>();
    auto& spawnButton = SceneWidgets::Panel(spawn, MainSceneBuilder::kSpawnButton, "SPAWN", Vector2(0.5f, 0.f),
                                            Vector2(0.f, 60.f), Vector2(360.f, 90.f), Color(0.85f, 0.45f, 0.1f, 1.f));
    spawnView._respawnButton = &spawnButton.AddComponent<PointerDownHandler>();
    screens.spawnView = &spawnView;

    auto& death = Screen(canvas, "DeathView", true);
    auto& deathView = death.gameObject().AddComponent<DeathView>();
    SceneWidgets::Label(death, "KilledBy", "KILLED BY", kCentre, Vector2(0.f, 60.f), Vector2(600.f, 50.f), 34);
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
    canvas.gameObject().AddComponent<GameResults>()._resultCanvas = &results.gameObject();
    return screens;
}

}  // namespace

void MainSceneBuilder::Build(engine::Scene& scene) {
    SceneWidgets::Fader(scene);
    const auto loadingState = engine::Resources::Load<StringVariable>(kLoadingStatePath);
    const MatchScreens screens = BuildMatchCanvas(scene, loadingState);
    // Hidden as it wakes; the driver and the respawn cycle show it while the local player may act.
    auto& touch = scene.CreateObject("TouchControls");
    TouchControlsCanvas::Build(touch);
    touch.AddComponent<MatchObjectsCarrier>();

    auto& go = scene.CreateObject("GameManager");
    go.AddComponent<MatchObjectsCarrier>();
    go.AddComponent<QuorelCallbacks>();
    go.AddComponent<engine::net::NetworkView>().sceneViewId = kRoomTimerViewId;
    auto& timer = go.AddComponent<RoomTimer>();
    timer._roundDuration = MatchConfig::RoundDuration();
    go.AddComponent<LockRoom>()._roomTimer = &timer;
    auto& joiner = go.AddComponent<RoomJoiner>();
    auto& respawning = go.AddComponent<Respawning>();
    respawning._spawnView = screens.spawnView;
    respawning._deathView = screens.deathView;

    auto& manager = go.AddComponent<GameManager>();
    manager._roomJoiner = &joiner;
    manager._roomTimer = &timer;
    manager._gameScreen = screens.gameScreen;
    manager._gameMenu = screens.menu;
    manager._waitingForPlayersUI = screens.waiting;
    manager._gameLoadingState = loadingState;
}

}  // namespace torvex
