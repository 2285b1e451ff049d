/*
 * Keeps a log of the sounds started in one frame and counts the sounding sources by asking each
 * source itself, as there is no device to ask.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void NullAudioBackend::Roll() {
    // Both the reader and the recorder call this, so the log empties on the first use in a new
    // frame, with no per-frame hook.
    if (frame_ == Time::frameCount()) return;
    frame_ = Time::frameCount();
    started_.clear();
}

const std::vector<StartedSound>& NullAudioBackend::startedThisFrame() {
    Roll();
    return started_;
}

int NullAudioBackend::playingCount() const {
    int count = 0;
    for (const AudioSource* source : sources())
        if (!source->destroyed() && source->isPlaying()) ++count;
    return count;
}

void NullAudioBackend::SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) {
    Roll();
    started_.push_back({clip, source.transform().position(), volume, source.spatialBlend, oneShot});
}

}  // namespace engine
