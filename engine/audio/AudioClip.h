#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Asset.h"

namespace engine {

// A sound. Its descriptor under assets/ names a WAV file relative to the assets folder and/or gives
// its length:
//   { "file": "Sounds/Shot.wav" }          length, rate and channels read from the file
//   { "length": 1.5, "frequency": 22050 }  a sound known only by its length (headless stand-ins)
// A named file wins over "length". A missing or malformed WAV is an AssetError naming the file. The
// sample bytes are kept for a device backend.
class AudioClip final : public Asset {
public:
    // A clip made by code; it gets its name when adopted with Resources::Adopt.
    static AssetRef<AudioClip> Create(float lengthSeconds, int frequency = 44100, int channels = 1);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames: a sample of every channel.
    int samples() const;
    // The WAV file as written in the descriptor, when it names one.
    const std::optional<std::string>& file() const { return file_; }
    SampleEncoding encoding() const { return encoding_; }
    int bitsPerSample() const { return bitsPerSample_; }
    // Interleaved little-endian samples of the WAV's data chunk; empty for a clip without a file.
    const std::vector<std::uint8_t>& sampleData() const { return sampleData_; }

    void Read(AssetReader& reader) override;

private:
    void ReadWav(AssetReader& reader);

    float length_ = 0.f;
    int frequency_ = 44100;
    int channels_ = 1;
    std::optional<std::string> file_;
    SampleEncoding encoding_ = SampleEncoding::Pcm;
    int bitsPerSample_ = 16;
    std::vector<std::uint8_t> sampleData_;
};

}  // namespace engine
