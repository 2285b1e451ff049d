/*
 * Turns an RGB picture into PNG bytes and back, in memory or by way of a file. Encode lays the
 * rows out unfiltered, deflates them as one stream and wraps the result in chunks. Decode walks
 * the chunks to collect the header and the compressed data, inflates that, undoes the row filters
 * and keeps three bytes per pixel. Write checks the picture before calling Encode, and Read loads
 * a file and hands it to Decode. Calls share no state; those that can fail describe the failure in
 * `problem`.
 */
#include "engine/app/PngFile.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxSide = 8192;   // far above any screen; keeps a hostile header from asking for gigabytes

// Appends the highest byte first, as PNG stores its numbers: 300 is written as 00 00 01 2C.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Reads four bytes, highest first, the reverse of PutU32. The caller must have checked that they
// exist. The casts come before the shifts because a byte of 0x80 or more shifted by 24 does not
// fit a signed int.
std::uint32_t GetU32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// The length field counts the body alone, while the CRC covers type and body. That is why `start`
// is taken after the length has been written. `type` must point to at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and above-left (c) lies nearest to a + b - c. Ties go to
// a, then b, and the order matters because a decoder must repeat the encoder's choice. For 100,
// 110, 100 the estimate is 110, so b wins. The arithmetic is in int since the estimate can leave
// 0..255.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// Trusts the picture's sizes to match its pixels, so a caller other than Write must make that
// check itself.
std::vector<std::uint8_t> PngFile::Encode(const RgbImage& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    // Each row starts with its filter type; 0 (none) keeps the writer simple, zlib still squeezes
    // the flat areas of a screenshot well.
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter type: a 2 by 2 picture takes (6 + 1) * 2 = 14 bytes.
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* begin = image.pixels.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), begin, begin + row);
    }
    // compressBound gives the worst case. compress2 then replaces packedSize with the size really
    // used, and the resize cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<RgbImage> PngFile::Decode(std::span<const std::uint8_t> bytes, std::string& problem) {
    // The size test comes first so that memcmp does not read past a short input.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        problem = "not a PNG file (no signature)";
        return std::nullopt;
    }
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    bool ended = false;
    // A chunk has 12 bytes besides its body: length, type and CRC, four each. The condition
    // therefore lets through a chunk with an empty body that ends exactly at the end of the input.
    for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const std::uint32_t length = GetU32(&bytes[at]);
        // The loop condition has already made sure that at + 12 fits, so this subtraction cannot
        // wrap below zero.
        if (length > bytes.size() - at - 12) {
            problem = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const char* type = reinterpret_cast<const char*>(&bytes[at + 4]);
        const std::uint8_t* body = &bytes[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // The fixed offsets read below, up to body[12], depend on this length.
            if (length != 13) {
                problem = "the header chunk has the wrong size";
                return std::nullopt;
            }
            width = GetU32(body);
            height = GetU32(body + 4);
            const std::uint8_t depth = body[8], colorType = body[9], interlace = body[12];
            if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0) {
                problem = "only 8-bit RGB or RGBA images without interlacing are read";
                return std::nullopt;
            }
            channels = colorType == 2 ? 3 : 4;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks at arbitrary places, so
            // the pieces are joined in file order and inflated together.
            packed.insert(packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    // `channels` stays 0 until a header has been accepted, so this also catches a file without
    // one. It has to come before the allocation below, which at the largest size with four
    // channels is 8192 * (32768 + 1) bytes, about 256 MiB.
    if (channels == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        problem = "missing or unusable image header";
        return std::nullopt;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Both tests are needed: too much data makes uncompress fail, while too little can succeed and
    // shows only in rawSize.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size()) {
        problem = "the image data does not inflate to the image's size";
        return std::nullopt;
    }
    // Undo the per-row filters in place.
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* line = &raw[y * (stride + 1)];
        const std::uint8_t filter = line[0];
        std::uint8_t* cur = line + 1;
        const std::uint8_t* prev = y > 0 ? &raw[(y - 1) * (stride + 1) + 1] : nullptr;
        if (filter > 4) {
            problem = "unknown row filter " + std::to_string(filter);
            return std::nullopt;
        }
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbour on the left is the same channel of the previous pixel, not the
            // previous byte: with RGBA, byte 5 looks back to byte 1. Neighbours outside the
            // picture count as 0.
            const int a = i >= static_cast<std::size_t>(channels) ? cur[i - static_cast<std::size_t>(channels)] : 0;
            const int b = prev ? prev[i] : 0;
            const int c = prev && i >= static_cast<std::size_t>(channels) ? prev[i - static_cast<std::size_t>(channels)] : 0;
            int add = 0;
            switch (filter) {
                case 1: add = a; break;
                case 2: add = b; break;
                // The sum is taken in int, so 200 and 100 average to 150 instead of wrapping
                // first.
                case 3: add = (a + b) / 2; break;
                case 4: add = Paeth(a, b, c); break;
                default: break;
            }
            // The cast wraps modulo 256 as the filters require: 250 + 10 becomes 4. Writing into
            // the row itself makes the restored byte available as the left neighbour of later
            // ones.
            cur[i] = static_cast<std::uint8_t>(cur[i] + add);
        }
    }
    RgbImage image{static_cast<int>(width), static_cast<int>(height), {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The + 1 steps over the row's filter byte. The inner loop advances by `channels` but
        // copies three bytes, which leaves alpha behind.
        const std::uint8_t* cur = &raw[y * (stride + 1) + 1];
        for (std::uint32_t x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), cur + x * static_cast<std::uint32_t>(channels),
                                cur + x * static_cast<std::uint32_t>(channels) + 3);
    }
    return image;
}

bool PngFile::Write(const std::string& path, const RgbImage& image, std::string& problem) {
    // Encode copies width * 3 bytes per row without looking at the vector's size, so a mismatch
    // must be stopped here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        problem = "the picture has no pixels or the wrong number of them";
        return false;
    }
    const std::vector<std::uint8_t> bytes = Encode(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state in which write does nothing, so this one
    // test covers that case too.
    if (!out) {
        problem = "could not write " + path;
        return false;
    }
    return true;
}

std::optional<RgbImage> PngFile::Read(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = path + " is missing";
        return std::nullopt;
    }
    // The stream buffer iterators take every byte as it is, whereas istream_iterator would skip
    // whitespace. An empty file gives an empty vector, which Decode reports as lacking a
    // signature.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = Decode(bytes, problem);
    // Decode knows nothing of the file, so the path is put in front of its message here.
    if (!image) problem = path + ": " + problem;
    return image;
}

}  // namespace engine
