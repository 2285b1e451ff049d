/*
 * Plays started sounds on a fixed pool of OpenAL sources, called voices here, each tagged with the
 * instance id of the AudioSource it plays for. SourceStarted gets the clip's cached buffer, takes
 * an idle voice, sets it up and plays it; stopping, pausing and the per-frame placement find
 * voices again through that id. Render moves the listener and then the voices. Apart from Open,
 * the calls do nothing while device_ is null, which is the state before Open succeeds and after
 * Close.
 */
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr int kRate = 48000;

// The engine is left-handed (+Z forward), OpenAL right-handed: z changes sign on the way in.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

// Owns the OpenAL handles but has no destructor that releases them; Close does that. Only the
// first voiceCount entries of voices hold a generated source, so loops stop there and not at
// kMaxVoices.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Voice {
        ALuint id = 0;
        int owner = 0;   // the source's instance id; 0 while free
    };
    std::array<Voice, kMaxVoices> voices{};
    int voiceCount = 0;
    // One buffer per clip; the weak reference tells a clip that went from a new one at the same address.
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers;

    // Returns the clip's buffer, decoding and uploading it on first use, or 0 when there are no
    // samples or the upload fails. Failures are not cached, so the next start tries again.
    ALuint BufferOf(const AssetRef<AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            // An expired reference locks to null, which cannot equal the live clip, so a reused
            // address is not mistaken for the old clip.
            if (it->second.clip.lock() == clip) return it->second.id;
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        const std::vector<float> samples = AudioMixer::Decode(*clip, kRate);
        if (samples.empty()) return 0;
        // Clamping before scaling keeps loud samples inside 16 bits: 1.5 becomes 32767, and 0.5
        // becomes 16383 after truncation.
        std::vector<std::int16_t> pcm(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(std::clamp(samples[i], -1.f, 1.f) * 32767.f);
        ALuint id = 0;
        alGenBuffers(1, &id);
        // Mono matters here: OpenAL does not position buffers with more than one channel.
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), kRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    static ALint State(const Voice& v) {
        // Preset so that a query that writes nothing reads as stopped.
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        return state;
    }

    // A voice that is not sounding for anyone; null when every voice is busy (the sound is dropped).
    Voice* FreeVoice() {
        for (int i = 0; i < voiceCount; ++i) {
            Voice& v = voices[static_cast<std::size_t>(i)];
            const ALint state = State(v);
            // A paused voice is not free, as its sound has yet to resume. A voice that ended by
            // itself is found here although its owner is still set.
            if (state == AL_STOPPED || state == AL_INITIAL) return &v;
        }
        return nullptr;
    }

    template <class F>
    void ForOwner(int owner, F&& f) {
        for (int i = 0; i < voiceCount; ++i)
            if (voices[static_cast<std::size_t>(i)].owner == owner) f(voices[static_cast<std::size_t>(i)]);
    }
};

namespace {

void Place(ALuint voice, const AudioSource& source) {
    // OpenAL has no partial blend, so this is a switch: 0.5 is placed, 0.49 is not. An unplaced
    // voice sits at the origin relative to the listener, so it follows the listener and has no
    // direction.
    const bool placed = source.spatialBlend >= 0.5f;
    alSourcei(voice, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    ALfloat at[3] = {0.f, 0.f, 0.f};
    if (placed) ToAl(source.transform().position(), at);
    alSourcefv(voice, AL_POSITION, at);
    // The floor keeps the reference distance above zero, where the inverse model would lose its
    // fall-off.
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 0.01f));
    // Never below minDistance: a minimum of 2 with a maximum of 1 uses 2.
    alSourcef(voice, AL_MAX_DISTANCE, std::max(source.maxDistance, source.minDistance));
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend() = default;

OpenAlAudioBackend::~OpenAlAudioBackend() { Close(); }

bool OpenAlAudioBackend::Open(std::string& error) {
    if (device_) return true;
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "no audio device";
        return false;
    }
    d->context = alcCreateContext(d->device, nullptr);
    // The context has to be current before the al calls below, which act on the current context.
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        error = "no audio context";
        if (d->context) alcDestroyContext(d->context);
        alcCloseDevice(d->device);
        return false;
    }
    // With a reference distance of 1, a sound 4 units away has gain 1/4; nearer than 1 it stays at
    // full gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (auto& voice : d->voices) {
        alGenSources(1, &voice.id);
        if (alGetError() != AL_NO_ERROR) break;   // a device may give fewer voices; use what it gave
        ++d->voiceCount;
    }
    // Set last, so a failed Open leaves device_ null and can be tried again.
    device_ = std::move(d);
    return true;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context is released before it is destroyed, and the device closes last.
void OpenAlAudioBackend::Close() {
    if (!device_) return;
    for (int i = 0; i < device_->voiceCount; ++i) {
        alSourceStop(device_->voices[static_cast<std::size_t>(i)].id);
        alDeleteSources(1, &device_->voices[static_cast<std::size_t>(i)].id);
    }
    for (auto& [clip, buffer] : device_->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
    device_.reset();
}

int OpenAlAudioBackend::playingVoices() const {
    if (!device_) return 0;
    int n = 0;
    for (int i = 0; i < device_->voiceCount; ++i) n += Device::State(device_->voices[static_cast<std::size_t>(i)]) == AL_PLAYING;
    return n;
}

void OpenAlAudioBackend::SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) {
    if (!device_ || !clip) return;
    const int owner = source.GetInstanceID();
    // Done before FreeVoice, so the voices this source held can be taken again even when the rest
    // are busy.
    if (!oneShot) SourceStopped(source);   // Play restarts the source's clip
    const ALuint buffer = device_->BufferOf(clip);
    Device::Voice* voice = buffer ? device_->FreeVoice() : nullptr;
    if (!voice) return;
    voice->owner = owner;
    alSourcei(voice->id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice->id, AL_GAIN, source.mute ? 0.f : volume);
    alSourcei(voice->id, AL_LOOPING, !oneShot && source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->id, AL_PITCH, std::clamp(std::abs(source.pitch()), 0.5f, 2.f));
    // Placed before playing, so the sound does not begin at the voice's previous position.
    Place(voice->id, source);
    alSourcePlay(voice->id);
}

void OpenAlAudioBackend::SourceStopped(AudioSource& source) {
    if (!device_) return;
    device_->ForOwner(source.GetInstanceID(), [](Device::Voice& v) {
        alSourceStop(v.id);
        // Clears the tag so that later calls for this source pass the voice by.
        v.owner = 0;
    });
}

void OpenAlAudioBackend::SourcePaused(AudioSource& source, bool paused) {
    if (!device_) return;
    // A voice that ended by itself keeps its owner, so resuming checks for AL_PAUSED; without
    // that, finished sounds would start over.
    device_->ForOwner(source.GetInstanceID(), [paused](Device::Voice& v) {
        if (paused) alSourcePause(v.id);
        else if (Device::State(v) == AL_PAUSED) alSourcePlay(v.id);
    });
}

void OpenAlAudioBackend::Render() {
    if (!device_) return;
    if (const AudioListener* ear = listener()) {
        ALfloat at[3];
        ToAl(ear->transform().position(), at);
        alListenerfv(AL_POSITION, at);
        // OpenAL wants six floats here, the forward vector followed by the up vector.
        ALfloat orientation[6];
        ToAl(ear->transform().forward(), orientation);
        ToAl(ear->transform().up(), orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    // Gain on the listener scales all voices at once and leaves their own AL_GAIN alone.
    alListenerf(AL_GAIN, AudioListener::volume());
    for (const AudioSource* source : sources()) {
        if (source->destroyed()) continue;
        device_->ForOwner(source->GetInstanceID(), [source](Device::Voice& v) { Place(v.id, *source); });
    }
}

}  // namespace engine
