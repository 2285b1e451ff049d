#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Vector3.h"

namespace engine {

// A sound that a source started.
struct StartedSound {
    AssetRef<AudioClip> clip;
    Vector3 position;          // of the source when it started
    float volume = 1.f;        // source volume times the one-shot scale
    float spatialBlend = 0.f;
    bool oneShot = false;
};

// The headless backend: no device, but it records which sounds started in the current frame so that
// tests can read what would have been heard.
class NullAudioBackend final : public AudioBackend {
public:
    // Sounds started in the current frame of the clock, in order; empty in a frame that started none.
    const std::vector<StartedSound>& startedThisFrame();
    // Sources that are sounding now.
    int playingCount() const;

    void SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) override;
    void SourceStopped(AudioSource&) override {}
    void SourcePaused(AudioSource&, bool) override {}

private:
    void Roll();

    std::vector<StartedSound> started_;   // cleared, not freed, when a new frame begins
    int frame_ = -1;
};

}  // namespace engine
