#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGB picture, rows top first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width * height * 3
};

// A small PNG writer and reader (zlib for the compression): enough for screenshots and for tests that
// read them back. Reads 8-bit RGB and RGBA images without interlacing (alpha is dropped).
class PngFile {
public:
    static std::vector<std::uint8_t> Encode(const RgbImage& image);
    // Nullopt with `problem` saying what is wrong.
    static std::optional<RgbImage> Decode(std::span<const std::uint8_t> bytes, std::string& problem);

    static bool Write(const std::string& path, const RgbImage& image, std::string& problem);
    static std::optional<RgbImage> Read(const std::string& path, std::string& problem);
};

}  // namespace engine
