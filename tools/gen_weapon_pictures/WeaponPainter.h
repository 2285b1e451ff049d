#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace torvex::tools {

// Paints a weapon model seen from its side (its +Z to the right, +Y up) as an RGBA picture: each box of
// the model is a rectangle in its material's colour, lit from above, with a dark rim, covering pixels
// by the exact area it overlaps (so edges are smooth and every run gives the same bytes).
class WeaponPainter {
public:
    struct Box {
        float left, bottom, right, top;   // model units: z across, y up
        engine::Color color;
    };

    WeaponPainter(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4, 0.f) {}

    // A vertical gradient from `bottom` to `top`, opaque, with faint diagonal stripes.
    void Background(const engine::Color& bottom, const engine::Color& top);
    // The boxes, scaled as one to fit inside the picture less `margin` pixels on every side, centred;
    // later boxes lie over earlier ones.
    void Paint(const std::vector<Box>& boxes, float margin);
    // 8-bit RGBA, top row first.
    std::vector<std::uint8_t> Rgba() const;

private:
    void Fill(float x0, float y0, float x1, float y1, const engine::Color& color);   // pixels, y down

    int width_, height_;
    std::vector<float> pixels_;   // premultiplied RGBA, top row first
};

}  // namespace torvex::tools
