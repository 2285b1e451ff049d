#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/PerClient.h"

namespace engine {
namespace {
// The chosen backend is a service of the same engine that owns this per-client value.
PerClient<AudioBackend*> sSelected;
}  // namespace

AudioBackend& AudioBackend::Current() {
    AudioBackend*& selected = *sSelected;
    if (!selected) selected = &Engine::Current().Service<NullAudioBackend>();
    return *selected;
}

void AudioBackend::Select(AudioBackend& backend) { *sSelected = &backend; }

AudioListener* AudioBackend::listener() const {
    for (AudioListener* l : listeners_)
        if (!l->destroyed()) return l;
    return nullptr;
}

}  // namespace engine
