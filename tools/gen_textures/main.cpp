// gen_textures: writes the game's surface textures (128 x 128 grey PNGs that tile seamlessly, multiplied
// with each material's colour when drawn) into <assets>/Textures/. Run it after changing a recipe and
// commit what it writes:
//
//   gen_textures [ASSETS_DIR]      (default: the repository's assets/)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "tools/gen_textures/TextureSynth.h"

namespace {

using torvex::tools::TextureSynth;

constexpr int kSize = 128;

struct Recipe {
    const char* name;
    std::function<float(const TextureSynth&, int x, int y)> pixel;
};

// Poured concrete: soft blotches, fine grain and a few dark pores.
float Concrete(const TextureSynth& s, int x, int y) {
    const float blotch = s.Fractal(x, y, 4, 3) * 0.08f;
    const float grain = (s.Hash(x, y, 7u) - 0.5f) * 0.08f;
    const float pore = s.Hash(x, y, 11u) > 0.985f ? -0.15f : 0.f;
    return 0.82f + blotch + grain + pore;
}

// Steel plates: brushed streaks along x, a seam every half tile and rivets beside it.
float Metal(const TextureSynth& s, int x, int y) {
    const float streak = s.Noise(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 4.f, 16, 3u) * 0.05f;
    const float grain = (s.Hash(x, y, 5u) - 0.5f) * 0.04f;
    float v = 0.8f + streak + grain + s.Fractal(x, y, 2, 2) * 0.04f;
    const int ix = x % 64, iy = y % 64;
    if (ix < 2 || iy < 2) v -= 0.25f;
    const int rx = ix - 6, ry = iy - 6;
    if (rx * rx + ry * ry < 5 || (rx - 52) * (rx - 52) + ry * ry < 5) v += 0.12f;
    return v;
}

// Planks: boards 32 px wide with grain lines that wander, knots and dark gaps between the boards.
float Wood(const TextureSynth& s, int x, int y) {
    const int board = x / 32;
    const float wander = s.Noise(static_cast<float>(x), static_cast<float>(y), 8, 21u + static_cast<unsigned>(board)) * 6.f;
    const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(x % 32) + wander) * 1.3f);
    float v = 0.72f + grain * 0.12f + (s.Hash(board, 0, 9u) - 0.5f) * 0.12f + (s.Hash(x, y, 3u) - 0.5f) * 0.04f;
    if (x % 32 < 1) v -= 0.35f;
    if ((y + board * 40) % 128 < 1) v -= 0.3f;   // board ends, staggered
    return v;
}

// Trodden ground: coarse patches, dust and small stones.
float Ground(const TextureSynth& s, int x, int y) {
    float v = 0.78f + s.Fractal(x, y, 8, 4) * 0.12f + (s.Hash(x, y, 13u) - 0.5f) * 0.1f;
    const float stones = s.Noise(static_cast<float>(x), static_cast<float>(y), 32, 17u);
    if (stones > 0.55f) v += 0.1f;
    if (stones < -0.6f) v -= 0.12f;
    return v;
}

// Bricks: rows 16 px high, bricks 32 px long, every other row shifted by half, in light mortar.
float Brick(const TextureSynth& s, int x, int y) {
    const int row = y / 16;
    const int bx = (x + (row % 2) * 16) % kSize;
    const bool mortar = y % 16 < 2 || bx % 32 < 2;
    if (mortar) return 0.95f + (s.Hash(x, y, 19u) - 0.5f) * 0.06f;
    const int brick = bx / 32;
    return 0.7f + (s.Hash(brick, row, 23u) - 0.5f) * 0.16f + s.Fractal(x, y, 16, 2) * 0.05f + (s.Hash(x, y, 29u) - 0.5f) * 0.05f;
}

const Recipe kRecipes[] = {
    {"Concrete", Concrete}, {"Metal", Metal}, {"Wood", Wood}, {"Ground", Ground}, {"Brick", Brick},
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : TORVEX_ASSETS_DIR;
    const std::filesystem::path folder = assets / "Textures";
    std::filesystem::create_directories(folder);
    for (const auto& recipe : kRecipes) {
        const TextureSynth synth(kSize, 0x7E57u);
        std::vector<float> grey = synth.Flat(0.f);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) grey[static_cast<std::size_t>(y * kSize + x)] = recipe.pixel(synth, x, y);
        const auto rgb = TextureSynth::ToRgb(grey);
        const std::string path = (folder / (std::string(recipe.name) + ".png")).string();
        if (!stbi_write_png(path.c_str(), kSize, kSize, 3, rgb.data(), kSize * 3)) {
            std::fprintf(stderr, "gen_textures: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
