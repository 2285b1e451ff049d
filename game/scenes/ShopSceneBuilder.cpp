#include "game/scenes/ShopSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LevelLoader.h"
#include "game/frontend/MainScreenCommandButton.h"
#include "game/frontend/MainScreenManager.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelConnector.h"
#include "game/match/VersionManager.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::Vector2;
using Command = MainScreenManager::Command;

void ShopSceneBuilder::Build(engine::Scene& scene) {
    SceneWidgets::Fader(scene);

    auto& quorel = scene.CreateObject("Quorel");
    quorel.AddComponent<QuorelCallbacks>();
    auto& connector = quorel.AddComponent<QuorelConnector>();

    auto& canvas = SceneWidgets::RootCanvas(scene, "MainCanvas");
    SceneWidgets::Label(canvas, "Title", "TORVEX", Vector2(0.5f, 1.f), Vector2(0.f, -60.f), Vector2(600.f, 90.f), 64);

    // Before the manager, so that the check has begun when the manager's flow first looks at it.
    auto& versionObject = scene.CreateObject("VersionManager");
    auto& version = versionObject.AddComponent<VersionManager>();
    version.versionText = &SceneWidgets::Label(canvas, "VersionText", "", Vector2(1.f, 0.f), Vector2(-20.f, 20.f),
                                               Vector2(200.f, 30.f), 20);
    auto& update = SceneWidgets::RootCanvas(scene, "UpdateGameCanvas", 50);
    SceneWidgets::Label(update, "Notice", "A new version of the game is available. Please update.",
                        Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), Vector2(1000.f, 60.f), 34);
    update.gameObject().SetActive(false);
    version.updateGameCanvas = &update.gameObject();

    auto& screen = scene.CreateObject("MainScreen");
    auto& manager = screen.AddComponent<MainScreenManager>();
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
    const ButtonSpec buttons[] = {{kBattleButton, "BATTLE", Command::Battle, 60.f},
                                  {kTrainingEasyButton, "TRAINING: EASY", Command::TrainingEasy, -30.f},
                                  {kTrainingNormalButton, "TRAINING: NORMAL", Command::TrainingNormal, -110.f},
                                  {kTrainingHardButton, "TRAINING: HARD", Command::TrainingHard, -190.f}};
    for (const auto& entry : buttons) {
        const bool battle = entry.command == Command::Battle;
        auto& go = SceneWidgets::Panel(canvas, entry.name, entry.caption, Vector2(0.5f, 0.5f), Vector2(0.f, entry.y),
                                       Vector2(battle ? 420.f : 360.f, battle ? 90.f : 64.f),
                                       battle ? Color(0.85f, 0.45f, 0.1f, 1.f) : Color(0.2f, 0.35f, 0.55f, 1.f));
        auto& button = go.AddComponent<MainScreenCommandButton>();
        button._command = entry.command;
        button._mainScreenManager = &manager;
    }
}

}  // namespace torvex
