/*
 * Mixes sounds in a buffer of float samples: Silence fixes its length, noise and tones are added
 * on top of what is there, and the filter and the scaling then rework the whole buffer. Their
 * order therefore matters, as a filter touches only what was added before it. Only noise advances
 * the generator's state, so the same noise calls in the same order are needed to get the same
 * samples again.
 */
#include "tools/gen_sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace torvex::tools {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kAttackSeconds = 0.002f;   // against a click at the start of a tone
}  // namespace

std::vector<float> SoundSynth::Silence(float seconds) const {
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency_))), 0.f);
}

// Takes the low 24 bits of the state to a value from -1 to just under 1. From state 1 the three
// shifts give 270369, which becomes about -0.968. The state must never be 0, which would stay 0
// for good; the constructor turns a zero seed into 1.
float SoundSynth::NextNoise() {
    state_ ^= state_ << 13;   // xorshift32
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.f;
}

// What would run past the end of `out` is cut off, so the buffer never grows. `start` must not be
// negative and `decay` must be above 0; after `decay` seconds the noise is down to about 37%.
void SoundSynth::AddNoise(std::vector<float>& out, float start, float seconds, float decay, float gain) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(frequency_));
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(frequency_));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frequency_);
        out[first + i] += NextNoise() * gain * std::exp(-t / decay);
    }
}

void SoundSynth::AddTone(std::vector<float>& out, float start, float seconds, float fromHz, float toHz, float decay,
                         float gain) const {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(frequency_));
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(frequency_));
    float phase = 0.f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frequency_);
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        // The phase is summed step by step because the frequency changes: each sample moves on
        // from the last, and the sweep has no jumps. A sweep from 140 to 60 Hz passes 100 Hz
        // halfway through.
        phase += 2.f * kPi * hz / static_cast<float>(frequency_);
        const float attack = std::min(1.f, t / kAttackSeconds);
        out[first + i] += std::sin(phase) * gain * attack * std::exp(-t / decay);
    }
}

void SoundSynth::LowPass(std::vector<float>& samples, float cutoffHz) const {
    // At 22050 samples a second a 700 Hz cutoff gives an alpha of about 0.17, so each output moves
    // 17% of the way to its input; a higher cutoff follows faster.
    const float rc = 1.f / (2.f * kPi * cutoffHz), dt = 1.f / static_cast<float>(frequency_);
    const float alpha = dt / (rc + dt);
    float y = 0.f;
    for (float& s : samples) {
        y += alpha * (s - y);
        s = y;
    }
}

void SoundSynth::Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, which avoids a division by zero.
    if (loudest <= 0.f) return;
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace torvex::tools
