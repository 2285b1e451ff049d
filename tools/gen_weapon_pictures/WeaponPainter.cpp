/*
 * Paints boxes into a float buffer of premultiplied RGBA and converts it to bytes at the end.
 * Paint fits the boxes to the picture and draws each one through several calls to Fill, which
 * blends over what the buffer already holds. Background overwrites every pixel instead, so it has
 * to run before Paint; without it the ground stays transparent. Rgba only reads the buffer.
 */
#include "tools/gen_weapon_pictures/WeaponPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvex::tools {

namespace {

// How much of the unit cell [c, c + 1) the span [a, b) covers.
float Overlap(float a, float b, int c) { return std::max(0.f, std::min(b, static_cast<float>(c + 1)) - std::max(a, static_cast<float>(c))); }

// Brightening stops at 1, so 0.8 * 1.35 = 1.08 becomes 1; alpha is kept.
engine::Color Scaled(const engine::Color& c, float k) {
    return engine::Color(std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a);
}

}  // namespace

void WeaponPainter::Background(const engine::Color& bottom, const engine::Color& top) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Sampled at the pixel's centre; row 0 is the upper edge, so t is near 1 there and
            // gives `top`.
            const float t = 1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height_);
            const float stripe = ((x + y) / 12) % 2 == 0 ? 1.f : 0.93f;
            float* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
            p[0] = (bottom.r + (top.r - bottom.r) * t) * stripe;
            p[1] = (bottom.g + (top.g - bottom.g) * t) * stripe;
            p[2] = (bottom.b + (top.b - bottom.b) * t) * stripe;
            p[3] = 1.f;
        }
}

void WeaponPainter::Fill(float x0, float y0, float x1, float y1, const engine::Color& color) {
    // The range is clipped to the picture and may take in one pixel too many, which the cover test
    // drops: a span from 2.25 to 4.5 visits pixels 2 to 5 with covers 0.75, 1, 0.5 and 0.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float cover = Overlap(x0, x1, x) * Overlap(y0, y1, y) * color.a;
            if (cover <= 0.f) continue;
            float* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
            // Cover already includes the colour's alpha, so this product is premultiplied like the
            // stored value.
            p[0] = color.r * cover + p[0] * (1.f - cover);
            p[1] = color.g * cover + p[1] * (1.f - cover);
            p[2] = color.b * cover + p[2] * (1.f - cover);
            p[3] = cover + p[3] * (1.f - cover);
        }
}

void WeaponPainter::Paint(const std::vector<Box>& boxes, float margin) {
    if (boxes.empty()) return;
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Box& b : boxes) {
        minX = std::min(minX, b.left), maxX = std::max(maxX, b.right);
        minY = std::min(minY, b.bottom), maxY = std::max(maxY, b.top);
    }
    // The floor keeps a flat model from dividing by zero below.
    const float spanX = std::max(maxX - minX, 1e-4f), spanY = std::max(maxY - minY, 1e-4f);
    // The smaller ratio serves both axes, keeping proportions. A 2 x 0.5 model in 256 x 128 with
    // margin 10 gets min(118, 216) = 118, hence offsets 10 and 34.5. Twice the margin must stay
    // below both picture sides, or the scale is not positive.
    const float scale = std::min((static_cast<float>(width_) - 2.f * margin) / spanX, (static_cast<float>(height_) - 2.f * margin) / spanY);
    const float offsetX = (static_cast<float>(width_) - spanX * scale) * 0.5f;
    const float offsetY = (static_cast<float>(height_) - spanY * scale) * 0.5f;
    const float rim = std::max(1.f, scale * 0.006f);
    for (const Box& b : boxes) {
        // Pixels with y down: the model's top is the picture's upper edge.
        const float x0 = offsetX + (b.left - minX) * scale, x1 = offsetX + (b.right - minX) * scale;
        const float y0 = offsetY + (maxY - b.top) * scale, y1 = offsetY + (maxY - b.bottom) * scale;
        Fill(x0, y0, x1, y1, engine::Color(0.04f, 0.04f, 0.05f, 1.f));
        const float ix0 = x0 + rim, ix1 = x1 - rim, iy0 = y0 + rim, iy1 = y1 - rim;
        // A box no thicker than two rims stays wholly dark.
        if (ix1 <= ix0 || iy1 <= iy0) continue;
        Fill(ix0, iy0, ix1, iy1, b.color);
        const float band = (iy1 - iy0) * 0.25f;
        Fill(ix0, iy0, ix1, iy0 + band, Scaled(b.color, 1.35f));   // lit from above
        Fill(ix0, iy1 - band, ix1, iy1, Scaled(b.color, 0.7f));
    }
}

std::vector<std::uint8_t> WeaponPainter::Rgba() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the premultiplication, as PNG stores straight alpha: red 0.4 at alpha 0.5
            // gives 0.8, byte 204. Empty pixels become 0 rather than dividing by zero.
            const float straight = a > 0.f ? pixels_[i + static_cast<std::size_t>(k)] / a : 0.f;
            out[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.f, 1.f) * 255.f));
        }
        out[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
    }
    return out;
}

}  // namespace torvex::tools
