/*
 * Computes repeatable grey patterns from a seed and pixel coordinates: the hash gives values at
 * grid corners, the noise blends between them, and the fractal stacks finer layers of that noise.
 * Nothing is stored between calls, so pixels can be computed in any order.
 */
#include "tools/gen_textures/TextureSynth.h"

#include <algorithm>
#include <cmath>

namespace torvex::tools {

// A different salt gives a different pattern at the same coordinates. Both 0 and 1 can occur.
float TextureSynth::Hash(int x, int y, std::uint32_t salt) const {
    std::uint32_t h = seed_ ^ salt;
    h ^= static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h = (h ^ (h >> 15)) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h = (h ^ (h >> 13)) * 0x27D4EB2Fu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float TextureSynth::Noise(float x, float y, int cells, std::uint32_t octaveSeed) const {
    const float scale = static_cast<float>(cells) / static_cast<float>(size_);
    const float fx = x * scale, fy = y * scale;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) {
        // Wrapping the corners makes the image tile: with 4 cells, corner 4 is corner 0 and corner
        // -1 is corner 3.
        return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, octaveSeed) * 2.f - 1.f;
    };
    // Eases the blend to a zero slope at the corners, so cell borders don't show as creases.
    const float sx = tx * tx * (3.f - 2.f * tx), sy = ty * ty * (3.f - 2.f * ty);
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float TextureSynth::Fractal(int px, int py, int cells, int octaves) const {
    float sum = 0.f, amplitude = 0.5f;
    // Whole cell counts keep each layer tiling.
    for (int o = 0; o < octaves; ++o, cells *= 2, amplitude *= 0.5f)
        sum += amplitude * Noise(static_cast<float>(px), static_cast<float>(py), cells, 0x51u + static_cast<std::uint32_t>(o));
    return sum * 2.f;
}

std::vector<std::uint8_t> TextureSynth::ToRgb(const std::vector<float>& grey) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(grey.size() * 3);
    for (const float g : grey) {
        // Clamped before the cast, as a value above 1 would wrap round to dark; 0.5 becomes 128.
        const auto v = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.f, 1.f) * 255.f));
        rgb.insert(rgb.end(), {v, v, v});
    }
    return rgb;
}

}  // namespace torvex::tools
