/*
 * Builds sound clips, either from plain numbers or from a descriptor that may name a WAV file.
 * Read takes the descriptor's fields and checks them, then ReadWav loads the file, if there is
 * one, and replaces the clip's length and format with what the file says.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace fs = std::filesystem;

// Unusable arguments are replaced, not reported: the length falls back to 0, the rate to 44100 and
// the channels to 1.
AssetRef<AudioClip> AudioClip::Create(float lengthSeconds, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->length_ = Mathf::IsFinite(lengthSeconds) && lengthSeconds > 0.f ? lengthSeconds : 0.f;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    return clip;
}

int AudioClip::samples() const {
    // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 1.5 s at 22050
    // gives 33075.
    return SaturatingCast<int>(static_cast<double>(length_) * static_cast<double>(frequency_) + 0.5);
}

void AudioClip::Read(AssetReader& r) {
    r.Field("length", length_);
    r.Field("frequency", frequency_);
    r.Field("channels", channels_);
    r.Field("file", file_);
    // The descriptor's own values are checked even when a file will replace them.
    if (!Mathf::IsFinite(length_) || length_ < 0.f) r.Fail("length", "must be a number of seconds, 0 or more");
    if (frequency_ < 1) r.Fail("frequency", "must be at least 1");
    if (channels_ < 1) r.Fail("channels", "must be at least 1");
    if (file_) ReadWav(r);
}

void AudioClip::ReadWav(AssetReader& r) {
    const fs::path relative{*file_};
    bool inside = !file_->empty() && !relative.is_absolute();
    // Compares whole path parts, so "../x.wav" is refused while "a..b.wav" is allowed.
    for (const auto& part : relative)
        if (part == "..") inside = false;
    if (!inside) r.Fail("file", "must name a file inside the assets folder, not \"" + *file_ + "\"");

    const fs::path path = fs::path(Resources::root()) / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) r.Fail("file", "names " + path.string() + ", which is missing");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string problem;
    auto wav = WavFile::Parse(bytes, problem);
    // The lines below use `wav` without a further test, so they rely on Fail not returning.
    if (!wav) r.Fail("file", "names " + path.string() + ", which is not a usable WAV file: " + problem);

    length_ = static_cast<float>(wav->lengthSeconds());
    frequency_ = wav->frequency;
    channels_ = wav->channels;
    encoding_ = wav->encoding;
    bitsPerSample_ = wav->bitsPerSample;
    sampleData_ = std::move(wav->data);
}

}  // namespace engine
