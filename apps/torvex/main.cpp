// Torvex: the game's entry point.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/torvex/ScriptedMatch.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/FPCamera.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TouchInput.h"
#include "game/match/SpawnPoint.h"
#include "game/scenes/MatchConfig.h"
#include "game/scenes/NetworkConfig.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/TouchControlsCanvas.h"

namespace {

// Printed to stdout with exit code 0 for --help, and to stderr after the message for a wrong
// command line.
constexpr const char* kUsage =
    "usage: torvex [options]\n"
    "  Opens the game in a window on its main screen.\n"
    "\n"
    "  --scene NAME          start in another scene (an unknown name lists them)\n"
    "  --fullscreen          the whole screen (Alt+Enter toggles it)\n"
    "  --server HOST:PORT    the room server (else TORVEX_SERVER, else assets/config/network.json)\n"
    "  --headless            no window: steps the engine at 60 frames a second\n"
    "  --frames N            stop after N frames (headless without a match: 60)\n"
    "  --seed S              the random source's seed (1)\n"
    "  --screenshot PATH     write a frame to PATH as a PNG and exit: the last of --frames N (60), or\n"
    "                        with --train/--battle N frames (30) after the last scripted press\n"
    "\n"
    "  Scripted launches, pressed on the screen as a player's finger would, headless or in the window:\n"
    "  --train Easy|Normal|Hard   one training match from the main screen's training command\n"
    "  --battle                   one online match from the main screen's battle command\n"
    "  --press NAME               after the first spawn, press the object NAME once it shows (repeatable,\n"
    "                             in order; e.g. MenuButton, SettingsButton)\n"
    "  --round-seconds S          the round's length for this run\n"
    "  The run prints every scene, online the room, its players and each other player's pawn as it\n"
    "  shows, and at the end the outcome, both team scores, the local player's kills and deaths, rank,\n"
    "  coins earned and wallet, as the results show them;\n"
    "  it exits 0 once back on the main screen, 1 when the match fails or its frames run out (by default\n"
    "  the round and a margin).\n"
    "\n"
    "  Developer views: --scene Map1 --spawn-view [--touch-controls] puts the camera at the eyes of a pawn\n"
    "  on the map's first spawn point, with the touch controls shown over it.\n";

// The parsed command line. main checks the combinations before either run function sees it, so
// those functions rely on, for example, train being empty or one of the three levels.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool spawnView = false;
    bool touchControls = false;
    std::string scene{torvex::SceneNames::kShopScene};
    std::string screenshot;
    // -1 means not given. The default depends on the use: 60 frames for a plain headless run or a
    // plain screenshot, 30 after the last press for a scripted screenshot, and otherwise the
    // computed budget of a scripted match.
    int frames = -1;
    unsigned long long seed = 1;
    std::string train;        // Easy, Normal or Hard
    bool battle = false;
    std::vector<std::string> presses;
    // 0 means not given; the parser refuses 0 as a value.
    long long roundSeconds = 0;
    std::string server;

    bool scripted() const { return !train.empty() || battle; }
};

// Returns the exit code for a wrong command line, so main can write return Usage(...).
int Usage(const std::string& message) {
    std::fprintf(stderr, "torvex: %s\n%s", message.c_str(), kUsage);
    return 2;
}

void ListScenes(std::FILE* out) {
    std::fprintf(out, "scenes:");
    for (const std::string& name : engine::SceneManager::BuilderNames()) std::fprintf(out, " %s", name.c_str());
    std::fprintf(out, "\n");
}

// Accepts the text only if all of it is a number: "12" passes, "12x" stops at the x, and an empty
// text fails because nothing was read. A number too large for long long comes back as the largest
// one, which the limits of --frames and --round-seconds then refuse. out is written even on
// failure.
bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// Applies the server address of the command line, the environment or the shipped file to the engine's
// room service; false with a message when the one given is malformed.
bool ConfigureServer(const Options& options) {
    torvex::NetworkConfig::Address address;
    std::string error;
    // --server wins outright; the other sources are consulted only when it is empty. Nothing is
    // applied unless the address was read successfully.
    const bool ok = options.server.empty() ? torvex::NetworkConfig::Configured(address, error)
                                           : torvex::NetworkConfig::Parse(options.server, address, error);
    if (!ok) {
        std::fprintf(stderr, "torvex: %s\n", error.c_str());
        return false;
    }
    torvex::NetworkConfig::Apply(address);
    return true;
}

// The frames a scripted match may take: its round, the launch and the leaving, and online the wait for
// another player.
int FrameBudget(const Options& options) {
    // Without a screenshot, --frames is the budget itself. With one it is the delay after the last
    // press, so the budget has to come from the round instead.
    if (options.frames >= 0 && options.screenshot.empty()) return options.frames;
    const int margin = options.battle ? 180 : 60;
    // Round and margin are seconds, at 60 frames each. A round of 120 s gives (120 + 60) * 60 =
    // 10800 frames for training and (120 + 180) * 60 = 18000 for a battle.
    return (torvex::MatchConfig::RoundDuration() + margin) * 60;
}

torvex::ScriptedMatch::Plan PlanOf(const Options& options) {
    torvex::ScriptedMatch::Plan plan;
    // The last branch needs no test: this is called for scripted launches only, and main accepts
    // no level but Easy, Normal and Hard.
    plan.command = options.battle             ? torvex::ShopSceneBuilder::kBattleButton
                   : options.train == "Easy"   ? torvex::ShopSceneBuilder::kTrainingEasyButton
                   : options.train == "Normal" ? torvex::ShopSceneBuilder::kTrainingNormalButton
                                               : torvex::ShopSceneBuilder::kTrainingHardButton;
    plan.presses = options.presses;
    plan.online = options.battle;
    plan.frameBudget = FrameBudget(options);
    // Without --screenshot the plan keeps its -1, and the match runs on to the main screen.
    if (!options.screenshot.empty()) plan.screenshotAfterFrames = options.frames < 0 ? 30 : options.frames;
    return plan;
}

// Returns the process's exit code: 2 for a bad server address, 1 for a match that failed or was
// cut short, 0 otherwise. The server is set before the first scene loads, so the scene starts with
// the address in place.
int RunHeadless(const Options& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    engine::Engine game(engineOptions);
    {
        engine::Engine::Scope scope(game);
        if (!ConfigureServer(options)) return 2;
    }
    game.scenes().LoadNow(options.scene);
    constexpr float kFrameTime = 1.f / 60.f;
    if (!options.scripted()) {
        // 60 frames of 1/60 s make one second of game time. A quit request ends the run early and
        // still counts as success.
        const int frames = options.frames < 0 ? 60 : options.frames;
        for (int i = 0; i < frames && !game.quitRequested(); ++i) game.Step(kFrameTime);
        return 0;
    }
    // Optional so that the match can be built inside the scope, with the engine current, and still
    // live on through the loop below.
    std::optional<torvex::ScriptedMatch> match;
    {
        engine::Engine::Scope scope(game);
        match.emplace(PlanOf(options));
    }
    // Online the room's clock is real time, so the frames are paced to it; offline they run flat out.
    using Clock = std::chrono::steady_clock;
    // The deadlines are absolute: each frame adds 1/60 s to the previous deadline, not to the
    // present time. The work of a step therefore comes off the sleep, and after a slow frame the
    // next sleeps return at once until the run has caught up.
    auto next = Clock::now();
    while (!game.quitRequested()) {
        game.Step(kFrameTime);
        // AfterFrame finds objects, scenes and network state through static calls, so the engine
        // has to be current around it.
        engine::Engine::Scope scope(game);
        switch (match->AfterFrame()) {
            case torvex::ScriptedMatch::Step::Continue: break;
            // Does not occur here with the options main lets through, since --screenshot is
            // refused with --headless; it ends the run as a success.
            case torvex::ScriptedMatch::Step::Screenshot:
            case torvex::ScriptedMatch::Step::Succeeded: return 0;
            case torvex::ScriptedMatch::Step::Failed: return 1;
        }
        if (options.battle) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameTime));
            std::this_thread::sleep_until(next);
        }
    }
    // The engine asked to quit before the script was done, which counts as a failed match.
    return 1;
}

// Before the match places a pawn, a map shows its overview; this puts the main camera where the eyes of
// a pawn standing on the scene's first spawn point would be. False when the scene has no spawn point
// or no main camera.
bool LookFromFirstSpawnPoint() {
    // Needs the scene to be loaded already, since both objects are looked up in it.
    const auto* point = engine::Object::FindObjectOfType<torvex::SpawnPoint>();
    engine::Camera* camera = engine::Camera::main();
    if (!point || !camera) return false;
    const engine::Transform& spawn = point->transform();
    // The eye height is added along the world's up, so a tilted spawn point turns the view without
    // shifting the eyes sideways.
    camera->transform().SetPositionAndRotation(spawn.position() + engine::Vector3::up * torvex::PawnTemplates::kEyeHeight,
                                               spawn.rotation());
    // Until a pawn spawns the first-person camera holds the pose of "CameraInit"; it takes this one.
    if (engine::GameObject* init = engine::GameObject::FindWithTag(torvex::FPCamera::kCameraInitTag))
        init->transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
    // A scene without a tagged object still counts as success, as the main camera has been placed.
    return true;
}

int RunWindowed(const Options& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = false;
    engineOptions.seed = options.seed;
    engine::Engine game(engineOptions);
    {
        engine::Engine::Scope scope(game);
        if (!ConfigureServer(options)) return 2;
    }
    engine::AppOptions appOptions;
    appOptions.fullscreen = options.fullscreen;
    appOptions.screenshotPath = options.screenshot;
    // A screenshot without --frames is taken at frame 60, and with --frames 10 at frame 10. With
    // neither option the -1 is passed on, the same value the scripted branch uses to leave the end
    // open.
    appOptions.frames = !options.screenshot.empty() && options.frames < 0 ? 60 : options.frames;
    // The match and its result are declared out here because the afterStep callback refers to both
    // during app.Run; inside the branch they would be gone by then.
    std::optional<torvex::ScriptedMatch> match;
    int scriptResult = 0;
    if (options.scripted()) {
        {
            engine::Engine::Scope scope(game);
            // PlanOf takes --frames from options, so the count still reaches the script as its
            // budget or screenshot delay although appOptions.frames is reset below.
            match.emplace(PlanOf(options));
        }
        appOptions.frames = -1;   // the script decides when the run ends
        appOptions.afterStep = [&match, &scriptResult] {
            using Action = engine::AppOptions::FrameAction;
            switch (match->AfterFrame()) {
                case torvex::ScriptedMatch::Step::Continue: return Action::Continue;
                case torvex::ScriptedMatch::Step::Screenshot: return Action::Screenshot;
                case torvex::ScriptedMatch::Step::Succeeded: return Action::Stop;
                // Success and failure both stop the app, so failure is carried out through
                // scriptResult.
                case torvex::ScriptedMatch::Step::Failed: scriptResult = 1; return Action::Stop;
            }
            return Action::Continue;
        };
    }
    engine::App app(game, appOptions);   // selects the device backends before the first scene loads
    game.scenes().LoadNow(options.scene);
    // Comes after LoadNow, because the spawn point and the camera belong to the loaded scene. On
    // failure the function leaves before the app runs.
    if (options.spawnView && !LookFromFirstSpawnPoint()) {
        std::fprintf(stderr, "torvex: --spawn-view: the scene \"%s\" needs a spawn point and a main camera\n", options.scene.c_str());
        return 2;
    }
    if (options.touchControls) {
        torvex::TouchControlsCanvas::Create();
        torvex::TouchInput::Show();
    }
    const int result = app.Run();
    // An error of the app itself takes precedence; the script's result counts only when the app
    // ended with 0.
    return result != 0 ? result : scriptResult;
}

}  // namespace

// Reads the options one by one, then checks how they combine, and only then starts an engine. Exit
// codes are 2 for a wrong command line, 1 for an exception, and otherwise whatever the run
// returns.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value, so the loop's own ++i goes on to the next option: for "--scene
        // Map1" it returns "Map1" and leaves i there. Null when the option is the last argument.
        // The next argument is taken as it is, even if it looks like an option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long number = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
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
            // The upper limit keeps the count well inside the range of int for the cast below.
            if (!v || !ParseNumber(v, number) || number < 0 || number > 100000000) return Usage("--frames needs a count of 0 or more");
            options.frames = static_cast<int>(number);
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !ParseNumber(v, number)) return Usage("--seed needs a number");
            // A negative seed is accepted and wraps around: -1 becomes the largest unsigned value.
            options.seed = static_cast<unsigned long long>(number);
        } else if (arg == "--train") {
            const char* v = value();
            // A missing value becomes an empty level, which fails the test below and gets the same
            // message as a wrong one.
            const std::string_view level = v ? v : "";
            if (level != "Easy" && level != "Normal" && level != "Hard") return Usage("--train needs Easy, Normal or Hard");
            options.train = level;
        } else if (arg == "--battle") {
            options.battle = true;
        } else if (arg == "--press") {
            const char* v = value();
            if (!v || !*v) return Usage("--press needs an object's name");
            options.presses.emplace_back(v);
        } else if (arg == "--round-seconds") {
            const char* v = value();
            // The upper limit also keeps the frame budget inside int: (100000 + 180) * 60 is
            // 6010800.
            if (!v || !ParseNumber(v, number) || number <= 0 || number > 100000)
                return Usage("--round-seconds needs whole seconds above 0");
            options.roundSeconds = number;
        } else if (arg == "--server") {
            const char* v = value();
            if (!v) return Usage("--server needs HOST:PORT");
            options.server = v;
        } else {
            return Usage("unknown option " + std::string(arg));
        }
    }
    // The combinations are checked after the loop, so the order of the options on the command line
    // does not matter.
    if (options.headless && (options.fullscreen || !options.screenshot.empty() || options.spawnView || options.touchControls))
        return Usage("--fullscreen, --spawn-view, --touch-controls and --screenshot need the window, not --headless");
    // A scripted launch may have 0 here: it then means the very frame of the last press.
    if (!options.screenshot.empty() && options.frames == 0 && !options.scripted())
        return Usage("--screenshot needs at least one frame");
    if (!options.train.empty() && options.battle) return Usage("--train and --battle are two different matches");
    // Naming the main screen explicitly with --scene is accepted, as only the resulting scene is
    // compared.
    if (options.scripted() && options.scene != torvex::SceneNames::kShopScene)
        return Usage("--train and --battle start on the main screen (ShopScene)");
    if (!options.presses.empty() && !options.scripted()) return Usage("--press goes with --train or --battle");
    if (options.roundSeconds > 0 && !options.scripted()) return Usage("--round-seconds goes with --train or --battle");
    // The match scene reads the round's length from the environment's override when it is built.
    if (options.roundSeconds > 0)
        setenv(torvex::MatchConfig::kRoundSecondsVariable, std::to_string(options.roundSeconds).c_str(), 1);

    // Checked before any engine is built, so a mistyped name gets the list of scenes at once.
    if (!engine::SceneManager::HasBuilder(options.scene)) {
        std::fprintf(stderr, "torvex: unknown scene \"%s\"\n", options.scene.c_str());
        ListScenes(stderr);
        return 2;
    }

    // Standard exceptions from building the engine, loading the scene or running frames end here
    // as one line on stderr.
    try {
        return options.headless ? RunHeadless(options) : RunWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvex: %s\n", e.what());
        return 1;
    }
}
