#pragma once
#include <cstdint>
#include <vector>

namespace torvex::tools {

// Square, seamlessly tiling grey images made from a fixed seed: the detail that a surface's colour
// is multiplied with. Values are brightness 0..1; the same recipe always gives the same pixels.
class TextureSynth {
public:
    explicit TextureSynth(int size, std::uint32_t seed) : size_(size), seed_(seed) {}

    int size() const { return size_; }
    std::vector<float> Flat(float value) const { return std::vector<float>(static_cast<std::size_t>(size_ * size_), value); }

    // Smooth noise in -1..1 that repeats every `cells` cells across the image.
    float Noise(float x, float y, int cells, std::uint32_t octaveSeed) const;
    // `octaves` layers of Noise, each twice as fine and half as strong; about -1..1.
    float Fractal(int px, int py, int cells, int octaves) const;
    // A repeatable number in 0..1 for integer coordinates.
    float Hash(int x, int y, std::uint32_t salt) const;

    // The image as 8-bit grey scaled into RGB, clamped.
    static std::vector<std::uint8_t> ToRgb(const std::vector<float>& grey);

private:
    int size_;
    std::uint32_t seed_;
};

}  // namespace torvex::tools
