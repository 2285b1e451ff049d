#pragma once
#include <cstdint>
#include <vector>

namespace torvex::tools {

// Builds short sounds from noise, tones and envelopes. Deterministic: the same calls give the same
// samples on every machine (own noise generator, no library randomness), so the committed files can be
// checked against a fresh run.
class SoundSynth {
public:
    explicit SoundSynth(int frequency, std::uint32_t seed = 1) : frequency_(frequency), state_(seed ? seed : 1) {}

    int frequency() const { return frequency_; }
    std::vector<float> Silence(float seconds) const;
    // Adds white noise from `start` for `seconds`, fading as exp(-t / decay), at `gain`.
    void AddNoise(std::vector<float>& out, float start, float seconds, float decay, float gain);
    // Adds a sine sweeping from `fromHz` to `toHz`, fading as exp(-t / decay), with a short attack.
    void AddTone(std::vector<float>& out, float start, float seconds, float fromHz, float toHz, float decay, float gain) const;
    // One-pole low-pass at about `cutoffHz`, in place.
    void LowPass(std::vector<float>& samples, float cutoffHz) const;
    // Scales so that the loudest sample is `peak`.
    static void Normalise(std::vector<float>& samples, float peak);

private:
    float NextNoise();

    int frequency_;
    std::uint32_t state_;
};

}  // namespace torvex::tools
