/*
 * Mixes mono voices into interleaved stereo floats. Decode turns a clip into mono samples at the
 * output rate, Place works out left and right gains from positions, Play adds a voice, and Mix
 * advances the voices and sums them. A voice carries its owner's number, and Stop, Pause and
 * SetGains act on all voices with that number, since one owner may have several at once.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// One sample of a little-endian frame as -1..1.
float ReadSample(const std::uint8_t* p, SampleEncoding encoding, int bits) {
    if (encoding == SampleEncoding::Float) {
        if (bits == 64) {
            double d;
            std::memcpy(&d, p, 8);
            return static_cast<float>(d);
        }
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.f) / 128.f;   // 8-bit WAV is unsigned
        // The cast to 16 bits restores the sign: FF FF becomes -1, not 65535.
        case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.f;
        case 24: {
            // Shifting up by 8 moves the sample's sign bit to the top, and shifting back down
            // copies it into the upper byte, so FF FF FF becomes -1.
            const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) << 8) >> 8;
            return static_cast<float>(v) / 8388608.f;
        }
        case 32: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(static_cast<double>(v) / 2147483648.0);
        }
        default: return 0.f;
    }
}

}  // namespace

void AudioMixer::Play(int owner, Samples samples, float volume, bool loop, StereoGains gains) {
    // Mix relies on this test: a looping voice reads sample 0 straight after wrapping, so an empty
    // one must not get in.
    if (!samples || samples->empty()) return;
    voices_.push_back({owner, std::move(samples), 0, Mathf::IsFinite(volume) ? std::max(0.f, volume) : 0.f, loop, false, gains});
}

void AudioMixer::Stop(int owner) {
    std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::Pause(int owner, bool paused) {
    for (Voice& v : voices_)
        if (v.owner == owner) v.paused = paused;
}

void AudioMixer::SetGains(int owner, StereoGains gains) {
    for (Voice& v : voices_)
        if (v.owner == owner) v.gains = gains;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
    for (Voice& v : voices_) {
        // A paused voice keeps its cursor and later goes on from the same sample.
        if (v.paused) continue;
        const std::vector<float>& s = *v.samples;
        const float left = v.volume * v.gains.left, right = v.volume * v.gains.right;
        for (int i = 0; i < frames; ++i) {
            // Tested before each read, so a loop can wrap in the middle of a buffer: three samples
            // over five frames play as 0, 1, 2, 0, 1.
            if (v.cursor >= s.size()) {
                if (!v.loop) break;
                v.cursor = 0;
            }
            const float sample = s[v.cursor++];
            out[2 * i] += sample * left;
            out[2 * i + 1] += sample * right;
        }
    }
    // Voices that have played out are removed here; looping ones stay until Stop.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.cursor >= v.samples->size(); });
    // Clamped only after all voices are summed, as 0.8 + 0.8 - 0.9 should give 0.7, while clamping
    // along the way would give 0.1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

// Averages the channels of each frame to mono, then resamples by linear interpolation if the rates
// differ. A clip without sample data gives an empty result, which Play ignores.
std::vector<float> AudioMixer::Decode(const AudioClip& clip, int rate) {
    const auto& data = clip.sampleData();
    const int channels = clip.channels();
    const int bytes = clip.bitsPerSample() / 8;
    if (data.empty() || channels < 1 || bytes < 1 || clip.frequency() < 1 || rate < 1) return {};
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bytes);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const std::size_t frames = data.size() / frameBytes;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c)
            sum += ReadSample(&data[f * frameBytes + static_cast<std::size_t>(c * bytes)], clip.encoding(), clip.bitsPerSample());
        mono[f] = sum / static_cast<float>(channels);
    }
    if (clip.frequency() == rate || frames < 2) return mono;

    // Source frames per output frame: from 22050 to 44100 it is 0.5, so 100 frames become 200, and
    // output 3 lies halfway between source frames 1 and 2.
    const double step = static_cast<double>(clip.frequency()) / rate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    std::vector<float> resampled(outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(k));
        // Near the end k + 1 can pass the last frame; limiting it repeats the last sample.
        const float a = mono[std::min(k, frames - 1)], b = mono[std::min(k + 1, frames - 1)];
        resampled[i] = a + (b - a) * t;
    }
    return resampled;
}

// `spatialBlend` fades from a flat sound at 0 to a fully placed one at 1. A source 4 units
// directly to the right, with minDistance 1, maxDistance 10, blend 1 and volume 1, gets a falloff
// of 0.25 and gains of 0 left and 0.25 right. `listenerRight` should have length 1 for the pan to
// be right.
StereoGains AudioMixer::Place(const Vector3& position, float spatialBlend, float minDistance, float maxDistance,
                                    const Vector3& listener, const Vector3& listenerRight, float volume) {
    const float blend = Mathf::Clamp01(spatialBlend);
    const Vector3 offset = position - listener;
    const float distance = offset.magnitude();
    const float near = std::max(minDistance, 1e-3f);
    // Past maxDistance the sound stops getting quieter but does not go silent. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp does not allow.
    const float clamped = std::clamp(distance, near, std::max(near, maxDistance));
    const float falloff = near / clamped;
    // A source at the listener has no direction, so it is centred instead of dividing by a
    // distance near zero.
    const float pan = distance > 1e-4f ? Mathf::Clamp(Vector3::Dot(offset / distance, listenerRight), -1.f, 1.f) : 0.f;
    const float gain = volume * Mathf::Lerp(1.f, falloff, blend);
    // Panning only lowers the far side; the near side stays at `gain` and is not raised above it.
    return {gain * std::min(1.f, 1.f - pan * blend), gain * std::min(1.f, 1.f + pan * blend)};
}

}  // namespace engine
