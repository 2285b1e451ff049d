#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The windowed backend: SDL2's default output device, fed by an AudioMixer. Started sounds become
// voices; every frame (at the render step) each source's voices are placed again from the source's
// position relative to the listener and scaled by AudioListener::volume(). Pitch is not applied.
// Until Open succeeds (no device: a machine without sound) it stays silent and behaves as headless.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return device_ != nullptr; }

    void SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) override;
    void SourceStopped(AudioSource& source) override;
    void SourcePaused(AudioSource& source, bool paused) override;
    void Render() override;

private:
    struct Device;   // SDL types stay in the .cpp
    std::unique_ptr<Device> device_;
};

}  // namespace engine
