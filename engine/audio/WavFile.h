#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleEncoding { Pcm, Float };

// The contents of a RIFF/WAVE file: its format and the bytes of its data chunk. Integer PCM of 8, 16,
// 24 or 32 bits and 32- or 64-bit float samples are understood, plain or in the extensible header.
struct WavFile {
    SampleEncoding encoding = SampleEncoding::Pcm;
    int channels = 0;
    int frequency = 0;       // frames per second
    int bitsPerSample = 0;
    int blockAlign = 0;      // bytes of one frame (a sample of every channel)
    std::vector<std::uint8_t> data;

    std::int64_t frames() const { return blockAlign > 0 ? static_cast<std::int64_t>(data.size()) / blockAlign : 0; }
    double lengthSeconds() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }

    // Nullopt with `problem` saying what is wrong when the bytes are not a WAV file this reader handles.
    static std::optional<WavFile> Parse(std::span<const std::uint8_t> bytes, std::string& problem);
};

}  // namespace engine
