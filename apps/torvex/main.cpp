// Torvex: the game's entry point.
//
//   torvex [--scene NAME] [--fullscreen]         opens the game in a window (the start scene: Sandbox)
//   torvex --screenshot PATH [--frames N]        draws N frames (60 by default) in the window, writes the
//                                                last one to PATH as a PNG and exits 0
//   torvex --headless --scene NAME --frames N    steps the engine N frames at 60 per second and exits 0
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
#include "engine/core/SceneManager.h"

namespace {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::string scene = "Sandbox";
    std::string screenshot;
    int frames = -1;
    unsigned long long seed = 1;
};

int Usage(const char* message) {
    std::fprintf(stderr,
                 "torvex: %s\nusage: torvex [--scene NAME] [--fullscreen] [--screenshot PATH] [--frames N] [--seed S]\n"
                 "       torvex --headless [--scene NAME] [--frames N] [--seed S]\n",
                 message);
    return 2;
}

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

int RunHeadless(const Options& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    engine::Engine game(engineOptions);
    game.scenes().LoadNow(options.scene);
    const int frames = options.frames < 0 ? 60 : options.frames;
    for (int i = 0; i < frames && !game.quitRequested(); ++i) game.Step(1.f / 60.f);
    return 0;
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
        } else {
            return Usage(("unknown option " + std::string(arg)).c_str());
        }
    }
    if (options.headless && (options.fullscreen || !options.screenshot.empty()))
        return Usage("--fullscreen and --screenshot need the window, not --headless");
    if (!options.screenshot.empty() && options.frames == 0) return Usage("--screenshot needs at least one frame");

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
