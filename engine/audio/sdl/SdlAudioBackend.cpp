#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace engine {

struct SdlAudioBackend::Device {
    SDL_AudioDeviceID id = 0;
    AudioMixer mixer;
    // Decoded clips by clip; the weak reference tells a clip that went from a new one at the same address.
    struct Decoded {
        std::weak_ptr<AudioClip> clip;
        AudioMixer::Samples samples;
    };
    std::map<const AudioClip*, Decoded> decoded;

    explicit Device(int rate) : mixer(rate) {}

    // Runs on SDL's audio thread, with the device locked.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto& device = *static_cast<Device*>(self);
        device.mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }

    AudioMixer::Samples SamplesOf(const AssetRef<AudioClip>& clip) {
        auto it = decoded.find(clip.get());
        if (it != decoded.end() && it->second.clip.lock() == clip) return it->second.samples;
        auto samples = std::make_shared<const std::vector<float>>(AudioMixer::Decode(*clip, mixer.outputRate()));
        decoded[clip.get()] = {clip, samples};
        return samples;
    }

    // RAII lock of the device against its callback.
    struct Lock {
        explicit Lock(SDL_AudioDeviceID d) : id(d) { SDL_LockAudioDevice(id); }
        ~Lock() { SDL_UnlockAudioDevice(id); }
        SDL_AudioDeviceID id;
    };
};

namespace {

// Where the source is heard now, with the listener's master volume.
StereoGains GainsOf(const AudioSource& source, const AudioListener* ear) {
    const Vector3 at = ear ? ear->transform().position() : Vector3::zero;
    const Vector3 right = ear ? ear->transform().right() : Vector3::right;
    return AudioMixer::Place(source.transform().position(), ear ? source.spatialBlend : 0.f, source.minDistance,
                             source.maxDistance, at, right, source.mute ? 0.f : AudioListener::volume());
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open(std::string& error) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;   // about 11 ms at 48 kHz: short enough for shots to feel immediate
    want.callback = &Device::Callback;
    SDL_AudioSpec have{};
    // The device object must exist before the callback can run, so it is made first with the wanted rate
    // and told the real one before the device starts.
    auto device = std::make_unique<Device>(want.freq);
    want.userdata = device.get();
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device->id = id;
    device->mixer = AudioMixer(have.freq);
    device_ = std::move(device);
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_->id);   // waits for the callback to finish
    device_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) {
    if (!device_ || !clip) return;
    AudioMixer::Samples samples = device_->SamplesOf(clip);   // decoded outside the lock
    Device::Lock lock(device_->id);
    AudioMixer& mixer = device_->mixer;
    if (!oneShot) mixer.Stop(source.GetInstanceID());   // Play restarts the source's clip
    mixer.Play(source.GetInstanceID(), std::move(samples), volume, !oneShot && source.loop, GainsOf(source, listener()));
}

void SdlAudioBackend::SourceStopped(AudioSource& source) {
    if (!device_) return;
    Device::Lock lock(device_->id);
    device_->mixer.Stop(source.GetInstanceID());
}

void SdlAudioBackend::SourcePaused(AudioSource& source, bool paused) {
    if (!device_) return;
    Device::Lock lock(device_->id);
    device_->mixer.Pause(source.GetInstanceID(), paused);
}

void SdlAudioBackend::Render() {
    if (!device_) return;
    const AudioListener* ear = listener();
    Device::Lock lock(device_->id);
    for (const AudioSource* source : sources())
        if (!source->destroyed()) device_->mixer.SetGains(source->GetInstanceID(), GainsOf(*source, ear));
}

}  // namespace engine
