#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

struct StereoGains {
    float left = 1.f;
    float right = 1.f;
};

// The software mixer behind a device backend: voices of mono float samples at the output rate, mixed
// into interleaved stereo frames. A voice belongs to an owner (a source's instance id) whose left and
// right gains the backend sets every frame from the source's place, volume and the master volume.
// Not thread-safe: a device backend holds its device's lock around every call.
class AudioMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit AudioMixer(int outputRate = 48000) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

    int outputRate() const { return outputRate_; }
    // Starts a voice at `volume` (the source's volume times a one-shot's scale), placed with `gains`
    // until the owner's next SetGains.
    void Play(int owner, Samples samples, float volume, bool loop, StereoGains gains = {});
    void Stop(int owner);
    void Pause(int owner, bool paused);
    void SetGains(int owner, StereoGains gains);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Writes `frames` stereo frames (2 floats each), clamped to -1..1; finished voices are dropped.
    void Mix(float* out, int frames);

    // The clip's samples as mono floats at `rate` (channels averaged, linear resampling). Empty for a
    // clip without sample data.
    static std::vector<float> Decode(const AudioClip& clip, int rate);
    // Left and right gains of a sound at `position` for a listener at `listener` whose right is
    // `listenerRight`: full inside minDistance, falling as minDistance / distance beyond it up to
    // maxDistance, panned by direction; `spatialBlend` mixes between that and the unplaced sound.
    static StereoGains Place(const Vector3& position, float spatialBlend, float minDistance, float maxDistance,
                       const Vector3& listener, const Vector3& listenerRight, float volume);

private:
    struct Voice {
        int owner;
        Samples samples;
        std::size_t cursor = 0;
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
        StereoGains gains;
    };
    std::vector<Voice> voices_;
    int outputRate_;
};

}  // namespace engine
