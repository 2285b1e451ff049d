// e2e_armoury_screenshot PATH [TAB]: the game in its window from the main screen, the ARMOURY button
// pressed as a finger would, then a tab (default: the primary tab); after the preview has turned a
// while the frame is written to PATH. Exits 0 when the preview panel shows a model drawn over it (many
// colours inside the panel, not its plain ground).
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/PngFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ArmouryBuilder.h"
#include "tests/support/MatchFlow.h"

using torvex::ArmouryBuilder;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_armoury_screenshot PATH [TAB]\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string tab = argc > 2 ? argv[2] : ArmouryBuilder::kPrimaryTab;
    engine::EngineOptions engineOptions;
    engineOptions.headless = false;
    engine::Engine game(engineOptions);
    engine::AppOptions appOptions;
    appOptions.screenshotPath = path;
    int frame = 0, pressedAt = -1, tabAt = -1;
    int shownSince = -1;
    std::array<engine::Vector3, 4> panel{};
    appOptions.afterStep = [&] {
        using Action = engine::AppOptions::FrameAction;
        ++frame;
        if (frame > 60 * 120) return Action::Stop;
        if (pressedAt < 0) {
            // The main screen's commands show after the version check, under a cover that lifts over 1 s.
            if (!torvex::test::Shown(ArmouryBuilder::kOpenButton)) return Action::Continue;
            if (shownSince < 0) shownSince = frame;
            if (frame - shownSince < 150 || !torvex::test::Press(ArmouryBuilder::kOpenButton)) return Action::Continue;
            pressedAt = frame;
            return Action::Continue;
        }
        if (tabAt < 0) {
            if (frame - pressedAt < 5 || !torvex::test::Press(tab)) return Action::Continue;
            tabAt = frame;
            return Action::Continue;
        }
        if (frame - tabAt < 40) return Action::Continue;
        auto* rect = engine::GameObject::Find(ArmouryBuilder::kPreviewPanel)->GetComponent<engine::ui::RectTransform>();
        panel = rect->GetWorldCorners();
        return Action::Screenshot;
    };
    engine::App app(game, appOptions);
    game.scenes().LoadNow("ShopScene");
    if (const int result = app.Run(); result != 0) return result;
    if (tabAt < 0) {
        std::fprintf(stderr, "e2e_armoury_screenshot: the armoury did not open\n");
        return 1;
    }

    std::string problem;
    const auto image = engine::PngFile::Read(path, problem);
    if (!image) {
        std::fprintf(stderr, "e2e_armoury_screenshot: %s\n", problem.c_str());
        return 1;
    }
    // The panel's rectangle in the picture's pixels (rows top first; the screen's y grows upwards).
    std::set<std::uint32_t> colours;
    const float sx = static_cast<float>(image->width) / static_cast<float>(engine::Screen::width());
    const float sy = static_cast<float>(image->height) / static_cast<float>(engine::Screen::height());
    for (int y = static_cast<int>(panel[0].y * sy) + 2; y < static_cast<int>(panel[2].y * sy) - 2; ++y)
        for (int x = static_cast<int>(panel[0].x * sx) + 2; x < static_cast<int>(panel[2].x * sx) - 2; ++x) {
            const int row = image->height - 1 - y;
            if (row < 0 || row >= image->height || x < 0 || x >= image->width) continue;
            const std::uint8_t* p = &image->pixels[static_cast<std::size_t>(row * image->width + x) * 3];
            colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    std::printf("preview panel colours: %zu\n", colours.size());
    return colours.size() > 20 ? 0 : 1;
}
