// e2e_touch_controls_check WITH.png WITHOUT.png: two screenshots of the same view at the touch controls'
// reference resolution, one with the controls shown. Exits 0 when every control's rectangle differs
// clearly between the two (the stick's rest and each button are drawn) while the screen between and
// above them is the same (the same view, and the look pad and stick area draw nothing).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/PngFile.h"
#include "game/scenes/TouchControlsLayout.h"

namespace {

using torvex::TouchControlsLayout;

// A rectangle in the layout's terms: pixels from the bottom left.
struct Region {
    std::string name;
    float x, y, width, height;
};

// The mean difference of the channels over the region, 0..255.
double MeanDifference(const engine::RgbImage& a, const engine::RgbImage& b, const Region& r) {
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, a.width);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, a.width);
    // Rows of the picture run from the top.
    const int y0 = std::clamp(a.height - static_cast<int>(std::lround(r.y + r.height)), 0, a.height);
    const int y1 = std::clamp(a.height - static_cast<int>(std::lround(r.y)), 0, a.height);
    long long sum = 0, count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
                sum += std::abs(a.pixels[i] - b.pixels[i]);
                ++count;
            }
    return count ? static_cast<double>(sum) / count : 0.0;
}

Region RegionOf(std::string name, const TouchControlsLayout::Placement& p) {
    const engine::Vector2 min = p.ReferenceMin();
    return {std::move(name), min.x, min.y, p.size.x, p.size.y};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_touch_controls_check WITH.png WITHOUT.png\n");
        return 2;
    }
    std::string problem;
    const auto with = engine::PngFile::Read(argv[1], problem);
    const auto without = with ? engine::PngFile::Read(argv[2], problem) : std::nullopt;
    if (!with || !without) {
        std::fprintf(stderr, "e2e_touch_controls_check: %s\n", problem.c_str());
        return 1;
    }
    const engine::Vector2 reference = TouchControlsLayout::kReferenceResolution;
    for (const auto* image : {&*with, &*without})
        if (image->width != static_cast<int>(reference.x) || image->height != static_cast<int>(reference.y)) {
            std::fprintf(stderr, "e2e_touch_controls_check: %dx%d, the layout's rectangles are for %.0fx%.0f\n",
                         image->width, image->height, reference.x, reference.y);
            return 1;
        }

    // The faintest control is drawn at 16% opacity: over the map's colours that changes a channel by
    // 15 or more on average. Equal frames differ by 0.
    constexpr double kDrawn = 8.0, kUntouched = 1.0;
    bool ok = true;
    auto expect = [&](const Region& r, bool drawn) {
        const double d = MeanDifference(*with, *without, r);
        const bool pass = drawn ? d >= kDrawn : d <= kUntouched;
        std::printf("%-22s mean difference %6.2f (%s)\n", r.name.c_str(), d, drawn ? "drawn" : "untouched");
        ok = ok && pass;
    };

    const Region stick = RegionOf("stick at rest", TouchControlsLayout::kStickRest);
    expect(stick, true);
    float buttonsLeft = reference.x;
    for (const auto& button : TouchControlsLayout::kButtons) {
        const Region r = RegionOf(std::string(button.name) + " button", button.placement);
        buttonsLeft = std::min(buttonsLeft, r.x);
        expect(r, true);
    }
    const float padsTop = reference.y * std::max(TouchControlsLayout::kStickAreaMax.y, TouchControlsLayout::kLookPadMax.y);
    expect({"above the controls", 0.f, padsTop, reference.x, reference.y - padsTop}, false);
    const float gapLeft = stick.x + stick.width;
    expect({"between the thumbs", gapLeft, 0.f, buttonsLeft - gapLeft, padsTop}, false);

    if (!ok) std::fprintf(stderr, "e2e_touch_controls_check: the touch controls are not drawn where they belong\n");
    return ok ? 0 : 1;
}
