// e2e_weapon_shop_screenshot PATH: the game in its window from the main screen, the WEAPON SHOP button
// pressed as a finger would, then the second card tapped; once it has glided to the centre the frame is
// written to PATH. Exits 0 when the strip shows pictures inside its viewport and nothing of the cards
// beyond the viewport's edges (the screen's plain ground just outside them, where the last visible card
// would otherwise hang over).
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
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/WeaponShopUI.h"
#include "game/frontend/WeaponShopItemUI.h"
#include "game/scenes/WeaponShopBuilder.h"
#include "tests/support/MatchFlow.h"

using torvex::WeaponShopBuilder;

// Runs the game in a window while the afterStep callback works as a small state machine: wait for
// the shop button, press it, tap the second card, then ask for the screenshot. The callback leaves
// its results in captured locals, tappedAt and viewport, which main reads once app.Run has
// returned. Main then loads the picture back and counts distinct colours inside the viewport and
// in a band on either side. A missing PATH gives 2, a failure reported by the app is passed on,
// and a failed check gives 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_weapon_shop_screenshot PATH\n");
        return 2;
    }
    const std::string path = argv[1];
    engine::EngineOptions engineOptions;
    engineOptions.headless = false;
    engine::Engine game(engineOptions);
    engine::AppOptions appOptions;
    appOptions.screenshotPath = path;
    // Here -1 means not yet; the first frame is numbered 1, so a recorded frame is never mistaken
    // for it.
    int frame = 0, openedAt = -1, tappedAt = -1, shownSince = -1;
    std::array<engine::Vector3, 4> viewport{};
    appOptions.afterStep = [&] {
        using Action = engine::AppOptions::FrameAction;
        ++frame;
        // A cap of 7200 frames, so a shop that never opens ends the run with tappedAt still -1,
        // which main reports as a failure.
        if (frame > 60 * 120) return Action::Stop;
        if (openedAt < 0) {
            if (!torvex::test::Shown(WeaponShopBuilder::kOpenButton)) return Action::Continue;
            if (shownSince < 0) shownSince = frame;
            // The press is tried only after 150 frames: a button first shown at frame 400 is
            // pressed at 550. If the press fails, openedAt stays -1 and the next frame tries
            // again.
            if (frame - shownSince < 150 || !torvex::test::Press(WeaponShopBuilder::kOpenButton)) return Action::Continue;
            openedAt = frame;
            return Action::Continue;
        }
        if (tappedAt < 0) {
            if (frame - openedAt < 60) return Action::Continue;
            auto* strip = engine::Object::FindObjectOfType<torvex::WeaponShopUI>();
            // Stopping here leaves tappedAt at -1, so a missing strip or too few cards also fails.
            // The index 1 below relies on this check.
            if (!strip || strip->ItemUIs().size() < 2) return Action::Stop;
            const auto corners = strip->ItemUIs()[1]->_weaponImage->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
            // Corners 0 and 2 are diagonal opposites, so their average is the centre of the
            // picture.
            const engine::Vector2 at((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
            engine::ui::Input::PointerDown(0, at);
            engine::ui::Input::PointerUp(0, at);
            tappedAt = frame;
            return Action::Continue;
        }
        // Leaves 90 frames for the card to glide to the centre before the picture is taken.
        if (frame - tappedAt < 90) return Action::Continue;
        // Read in the same frame that asks for the screenshot, so the rectangle matches what the
        // picture shows.
        viewport = engine::GameObject::Find(WeaponShopBuilder::kViewport)->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return Action::Screenshot;
    };
    engine::App app(game, appOptions);
    game.scenes().LoadNow("ShopScene");
    if (const int result = app.Run(); result != 0) return result;
    if (tappedAt < 0) {
        std::fprintf(stderr, "e2e_weapon_shop_screenshot: the shop did not open\n");
        return 1;
    }

    std::string problem;
    const auto image = engine::PngFile::Read(path, problem);
    if (!image) {
        std::fprintf(stderr, "e2e_weapon_shop_screenshot: %s\n", problem.c_str());
        return 1;
    }
    // The picture may differ in size from the screen; one twice as wide gives sx = 2, and screen x
    // 100 becomes column 200.
    const float sx = static_cast<float>(image->width) / static_cast<float>(engine::Screen::width());
    const float sy = static_cast<float>(image->height) / static_cast<float>(engine::Screen::height());
    // The colours of a block of pixels, in screen pixels (y up).
    auto colours = [&](int x0, int x1, int y0, int y1) {
        std::set<std::uint32_t> found;
        for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
            for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
                // Picture rows run from the top down while screen y runs up: with a height of 720,
                // y 0 is row 719.
                const int row = image->height - 1 - y;
                // Pixels off the picture are skipped, so a block wholly outside it yields 0
                // colours, which does not pass as plain ground.
                if (row < 0 || row >= image->height || x < 0 || x >= image->width) continue;
                const std::uint8_t* p = &image->pixels[static_cast<std::size_t>(row * image->width + x) * 3];
                found.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            }
        return found.size();
    };
    const int left = static_cast<int>(viewport[0].x), right = static_cast<int>(viewport[2].x);
    const int bottom = static_cast<int>(viewport[0].y), top = static_cast<int>(viewport[2].y);
    // The two-pixel inset keeps the viewport's own edges out of the count.
    const std::size_t inside = colours(left + 2, right - 2, bottom + 2, top - 2);
    const std::size_t beyondRight = colours(right + 1, right + 30, bottom + 20, top - 20);
    const std::size_t beyondLeft = colours(left - 30, left - 1, bottom + 20, top - 20);
    std::printf("strip colours: %zu inside, %zu beyond the right edge, %zu beyond the left edge\n", inside, beyondRight,
                beyondLeft);
    // Exactly one colour on each side means plain ground; a card hanging over would add others.
    // More than 20 inside tells pictures from an empty strip.
    return inside > 20 && beyondRight == 1 && beyondLeft == 1 ? 0 : 1;
}
