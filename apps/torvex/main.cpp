// Torvex: the game's entry point.
//
//   torvex --headless --scene NAME --frames N   steps the engine N frames at 60 per second and exits 0
//
// An unknown scene is a clear error with exit code 2.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {

struct Options {
    bool headless = false;
    std::string scene = "Sandbox";
    int frames = -1;
    unsigned long long seed = 1;
};

int Usage(const char* message) {
    std::fprintf(stderr, "torvex: %s\nusage: torvex --headless [--scene NAME] [--frames N] [--seed S]\n", message);
    return 2;
}

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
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
        } else if (arg == "--scene") {
            const char* v = value();
            if (!v) return Usage("--scene needs a name");
            options.scene = v;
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
    if (!options.headless) return Usage("only --headless is available in this build");

    if (!engine::SceneManager::HasBuilder(options.scene)) {
        std::fprintf(stderr, "torvex: unknown scene \"%s\"\n", options.scene.c_str());
        return 2;
    }

    try {
        engine::EngineOptions engineOptions;
        engineOptions.headless = options.headless;
        engineOptions.seed = options.seed;
        engine::Engine game(engineOptions);
        game.scenes().LoadNow(options.scene);
        const int frames = options.frames < 0 ? 60 : options.frames;
        for (int i = 0; i < frames && !game.quitRequested(); ++i) game.Step(1.f / 60.f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvex: %s\n", e.what());
        return 1;
    }
    return 0;
}
