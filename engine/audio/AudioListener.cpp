/*
 * Registers enabled listeners with the current client's audio backend and holds that client's
 * master volume.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/PerClient.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
PerClient<float> sMasterVolume{1.f};
}  // namespace

float AudioListener::volume() { return *sMasterVolume; }

// Only NaN differs from itself, so the comparison sends it to 0.
void AudioListener::SetVolume(float volume) { *sMasterVolume = volume == volume ? Mathf::Clamp01(volume) : 0.f; }

void AudioListener::OnEnable() { AudioBackend::Current().Add(*this); }
void AudioListener::OnDisable() { AudioBackend::Current().Remove(*this); }

}  // namespace engine
