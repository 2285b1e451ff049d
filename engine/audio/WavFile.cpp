/*
 * Reads a WAV image from memory in one pass over its chunks, then checks the collected format as a
 * whole. Parse copies the sample bytes unconverted, so the result does not depend on the input
 * staying alive. Each rejection goes through Fail, which sets the problem text and returns
 * nullopt.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from little-endian bytes whatever the host's order: 0x44, 0xAC gives 0xAC44 =
// 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a signed
    // int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::optional<WavFile> Fail(std::string& problem, std::string why) {
    problem = std::move(why);
    return std::nullopt;
}
}  // namespace

std::optional<WavFile> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string& problem) {
    // The size test comes first so that both tag comparisons stay inside the buffer.
    if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE"))
        return Fail(problem, "it does not start with a RIFF/WAVE header");

    WavFile wav;
    bool haveFormat = false, haveData = false;
    std::uint16_t format = 0;
    // Never passes bytes.size(), so the unsigned subtractions below cannot wrap around.
    std::size_t at = 12;
    // Chunks in any order; the RIFF size field is ignored because writers often get it wrong.
    while (bytes.size() - at >= 8) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t size = U32(header + 4);
        at += 8;
        const std::string id(reinterpret_cast<const char*>(header), 4);
        // Compares with the bytes left rather than testing at + size, a sum that could overflow
        // where size_t has 32 bits.
        if (size > bytes.size() - at) return Fail(problem, "its \"" + id + "\" chunk runs past the end of the file");
        const std::uint8_t* body = bytes.data() + at;
        if (id == "fmt ") {
            if (size < 16) return Fail(problem, "its fmt chunk is too short");
            format = U16(body);
            wav.channels = U16(body + 2);
            // The cap of 2^30 keeps the cast to int from turning a huge rate negative.
            wav.frequency = static_cast<int>(std::min<std::uint32_t>(U32(body + 4), 1u << 30));
            wav.blockAlign = U16(body + 12);
            wav.bitsPerSample = U16(body + 14);
            if (format == kFormatExtensible) {
                // The sub-format identifier takes bytes 24 to 39 of the body.
                if (size < 40) return Fail(problem, "its extensible fmt chunk is too short");
                format = U16(body + 24);   // the first two bytes of the sub-format identifier
            }
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            // Only the first data chunk is kept; later ones are skipped like unknown chunks.
            wav.data.assign(body, body + size);
            haveData = true;
        }
        at += size;
        // A 5-byte chunk takes 6 bytes. The bound accepts a file whose last pad byte is absent.
        if ((size & 1u) != 0 && at < bytes.size()) ++at;   // chunks are padded to an even length
    }

    // Checked only after the loop because the data chunk may come before the fmt chunk.
    if (!haveFormat) return Fail(problem, "it has no fmt chunk");
    if (!haveData) return Fail(problem, "it has no data chunk");
    if (format == kFormatPcm) {
        wav.encoding = SampleEncoding::Pcm;
        if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16 && wav.bitsPerSample != 24 && wav.bitsPerSample != 32)
            return Fail(problem, "its PCM samples have " + std::to_string(wav.bitsPerSample) + " bits");
    } else if (format == kFormatFloat) {
        wav.encoding = SampleEncoding::Float;
        if (wav.bitsPerSample != 32 && wav.bitsPerSample != 64)
            return Fail(problem, "its float samples have " + std::to_string(wav.bitsPerSample) + " bits");
    } else {
        return Fail(problem, "its encoding " + std::to_string(format) + " is neither PCM nor float");
    }
    if (wav.channels < 1) return Fail(problem, "it has no channels");
    if (wav.frequency < 1) return Fail(problem, "its sample rate is 0");
    // Stereo 16-bit needs 2 × 16 / 8 = 4 bytes a frame. frames() divides by this value, so a
    // mismatch would give a wrong length.
    if (wav.blockAlign != wav.channels * wav.bitsPerSample / 8)
        return Fail(problem, "its block size " + std::to_string(wav.blockAlign) + " does not match " +
                                 std::to_string(wav.channels) + " channels of " + std::to_string(wav.bitsPerSample) +
                                 " bits");
    return wav;
}

}  // namespace engine
