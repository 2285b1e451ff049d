// Torvex: the game's entry point.
//
//   torvex [--scene NAME] [--fullscreen]         opens the game in a window (the start scene: Sandbox)
//   torvex --screenshot PATH [--frames N]        draws N frames (60 by default) in the window, writes the
//                                                last one to PATH as a PNG and exits 0
//   torvex --scene Map1 --spawn-view --touch-controls
//                                                a map as a player sees it on a phone: the camera at the
//                                                eyes of a pawn on the first spawn point, the touch
//                                                controls shown over it
//   torvex --headless --scene NAME --frames N    steps the engine N frames at 60 per second and exits 0
//   torvex --headless --scene ShopScene --train Easy|Normal|Hard [--round-seconds S] [--frames N]
//                                                plays one training match from the main screen: presses
//                                                the training command, spawns when the spawn view shows,
//                                                leaves from the results; prints every scene it passes
//                                                and the outcome, and exits 0 once back on the main
//                                                screen (1 if N frames, 7200 by default, run out first)
//
// An unknown scene is a clear error with exit code 2; a window or OpenGL context that cannot be made
// is exit code 1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TouchInput.h"
#include "game/match/SpawnPoint.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/MatchConfig.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/TouchControlsCanvas.h"

namespace {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool spawnView = false;
    bool touchControls = false;
    std::string scene = "Sandbox";
    std::string screenshot;
    int frames = -1;
    unsigned long long seed = 1;
    std::string train;        // Easy, Normal or Hard: play one training match headless
    long long roundSeconds = 0;
};

int Usage(const char* message) {
    std::fprintf(stderr,
                 "torvex: %s\nusage: torvex [--scene NAME] [--fullscreen] [--spawn-view] [--touch-controls]\n"
                 "              [--screenshot PATH] [--frames N] [--seed S]\n"
                 "       torvex --headless [--scene NAME] [--frames N] [--seed S]\n"
                 "       torvex --headless --scene ShopScene --train Easy|Normal|Hard [--round-seconds S] [--frames N]\n",
                 message);
    return 2;
}

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// Touches the centre of an active object's rectangle with pointer 0, as a finger would; false when the
// object is not on screen.
bool Press(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* rect = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    engine::ui::Input::PointerDown(0, centre);
    engine::ui::Input::PointerUp(0, centre);
    return true;
}

// One training match driven like a player: the main screen's command once the screen is uncovered, the
// spawn button whenever the spawn view shows, the results' main-menu button once the round is over.
int RunTrainingMatch(engine::Engine& game, const Options& options) {
    const std::string command = options.train == "Easy"     ? torvex::ShopSceneBuilder::kTrainingEasyButton
                                : options.train == "Normal" ? torvex::ShopSceneBuilder::kTrainingNormalButton
                                                            : torvex::ShopSceneBuilder::kTrainingHardButton;
    const int frames = options.frames < 0 ? 7200 : options.frames;
    std::string scene = game.scenes().activeScene().name();
    std::printf("scene %s\n", scene.c_str());
    bool commanded = false, inMatch = false, outcomeShown = false, spawnPressed = false;
    for (int i = 0; i < frames && !game.quitRequested(); ++i) {
        game.Step(1.f / 60.f);
        const std::string now = game.scenes().activeScene().name();
        if (now != scene) {
            scene = now;
            std::printf("scene %s\n", scene.c_str());
            if (scene != torvex::SceneNames::kShopScene && scene != torvex::SceneNames::kMainScene) inMatch = true;
            if (scene == torvex::SceneNames::kShopScene && inMatch) {
                std::printf("back on the main screen after %.2f s\n", engine::Time::time());
                return 0;
            }
            if (scene == torvex::SceneNames::kConnectionLostScene) return 1;
        }
        // Touched every frame until the launch leaves the main screen: the commands show only once the
        // version check is over, and the cover takes touches until the screen is uncovered.
        if (!inMatch && scene == torvex::SceneNames::kShopScene && Press(command.c_str()) && !commanded) {
            commanded = true;
            std::printf("pressed %s\n", command.c_str());
        }
        // Pressed every frame while the view shows (the cover may still take the first touches).
        const bool pressing = Press(torvex::MainSceneBuilder::kSpawnButton);
        if (pressing && !spawnPressed) std::printf("pressed %s\n", torvex::MainSceneBuilder::kSpawnButton);
        spawnPressed = pressing;
        engine::GameObject* outcome = engine::GameObject::Find(torvex::MainSceneBuilder::kOutcomeText);
        if (!outcomeShown && outcome && outcome->activeInHierarchy()) {
            outcomeShown = true;
            std::printf("outcome %s\n", outcome->GetComponent<engine::ui::Text>()->text.c_str());
            Press(torvex::MainSceneBuilder::kMainMenuButton);
        }
    }
    std::fprintf(stderr, "torvex: the training match did not return to the main screen in %d frames\n", frames);
    return 1;
}

int RunHeadless(const Options& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    engine::Engine game(engineOptions);
    game.scenes().LoadNow(options.scene);
    if (!options.train.empty()) return RunTrainingMatch(game, options);
    const int frames = options.frames < 0 ? 60 : options.frames;
    for (int i = 0; i < frames && !game.quitRequested(); ++i) game.Step(1.f / 60.f);
    return 0;
}

// Before the match places a pawn, a map shows its overview; this puts the main camera where the eyes of
// a pawn standing on the scene's first spawn point would be. False when the scene has no spawn point
// or no main camera.
bool LookFromFirstSpawnPoint() {
    const auto* point = engine::Object::FindObjectOfType<torvex::SpawnPoint>();
    engine::Camera* camera = engine::Camera::main();
    if (!point || !camera) return false;
    const engine::Transform& spawn = point->transform();
    camera->transform().SetPositionAndRotation(spawn.position() + engine::Vector3::up * torvex::PawnTemplates::kEyeHeight,
                                               spawn.rotation());
    return true;
}

int RunWindowed(const Options& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = false;
    engineOptions.seed = options.seed;
    engine::Engine game(engineOptions);
    engine::AppOptions appOptions;
    appOptions.fullscreen = options.fullscreen;
    appOptions.screenshotPath = options.screenshot;
    appOptions.frames = !options.screenshot.empty() && options.frames < 0 ? 60 : options.frames;
    engine::App app(game, appOptions);   // selects the device backends before the first scene loads
    game.scenes().LoadNow(options.scene);
    if (options.spawnView && !LookFromFirstSpawnPoint()) {
        std::fprintf(stderr, "torvex: --spawn-view: the scene \"%s\" needs a spawn point and a main camera\n", options.scene.c_str());
        return 2;
    }
    if (options.touchControls) {
        torvex::TouchControlsCanvas::Create();
        torvex::TouchInput::Show();
    }
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--spawn-view") {
            options.spawnView = true;
        } else if (arg == "--touch-controls") {
            options.touchControls = true;
        } else if (arg == "--scene") {
            const char* v = value();
            if (!v) return Usage("--scene needs a name");
            options.scene = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return Usage("--screenshot needs a file path");
            options.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v || !ParseNumber(v, number) || number < 0) return Usage("--frames needs a count of 0 or more");
            options.frames = static_cast<int>(number);
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !ParseNumber(v, number)) return Usage("--seed needs a number");
            options.seed = static_cast<unsigned long long>(number);
        } else if (arg == "--train") {
            const char* v = value();
            const std::string_view level = v ? v : "";
            if (level != "Easy" && level != "Normal" && level != "Hard") return Usage("--train needs Easy, Normal or Hard");
            options.train = level;
        } else if (arg == "--round-seconds") {
            const char* v = value();
            if (!v || !ParseNumber(v, number) || number <= 0 || number > 100000)
                return Usage("--round-seconds needs whole seconds above 0");
            options.roundSeconds = number;
        } else {
            return Usage(("unknown option " + std::string(arg)).c_str());
        }
    }
    if (options.headless && (options.fullscreen || !options.screenshot.empty() || options.spawnView || options.touchControls))
        return Usage("--fullscreen, --spawn-view, --touch-controls and --screenshot need the window, not --headless");
    if (!options.screenshot.empty() && options.frames == 0) return Usage("--screenshot needs at least one frame");

    if (!options.train.empty() && !options.headless) return Usage("--train plays headless only");
    if (options.roundSeconds > 0 && options.train.empty()) return Usage("--round-seconds goes with --train");
    // The match scene reads the round's length from the environment's override when it is built.
    if (options.roundSeconds > 0)
        setenv(torvex::MatchConfig::kRoundSecondsVariable, std::to_string(options.roundSeconds).c_str(), 1);

    if (!engine::SceneManager::HasBuilder(options.scene)) {
        std::fprintf(stderr, "torvex: unknown scene \"%s\"\n", options.scene.c_str());
        return 2;
    }

    try {
        return options.headless ? RunHeadless(options) : RunWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvex: %s\n", e.what());
        return 1;
    }
}
