#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The windowed backend on OpenAL Soft: every started sound is a voice of its own (up to kMaxVoices at
// once), placed in 3D with OpenAL's inverse-distance model from the source's minDistance and maxDistance,
// and heard from the listener's position and orientation. Every frame (at the render step) the voices
// follow their sources and the listener, scaled by AudioListener::volume(). A source whose spatialBlend
// is under one half sounds the same everywhere. Until Open succeeds (no device) it stays silent and
// behaves as headless; OpenAL's types stay in the .cpp.
class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int kMaxVoices = 64;

    OpenAlAudioBackend();
    ~OpenAlAudioBackend() override;

    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return device_ != nullptr; }
    // Voices that are sounding now.
    int playingVoices() const;

    void SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) override;
    void SourceStopped(AudioSource& source) override;
    void SourcePaused(AudioSource& source, bool paused) override;
    void Render() override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
