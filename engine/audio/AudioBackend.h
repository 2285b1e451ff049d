#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

class AudioListener;
class AudioSource;

// The sound subsystem of one client, as components see it. Sources and listeners add themselves while
// enabled; sources report every start, stop and pause so that a device implementation can drive its
// voices. Sources keep their own play state on game time, so every implementation agrees on what
// isPlaying() reads.
//
// Headless the null implementation plays nothing and records what was started. The windowed build
// selects its device implementation with Use<T>() before the first scene loads.
class AudioBackend : public EngineService {
public:
    // The backend of the current client: the one chosen with Use, else the null one.
    static AudioBackend& Current();
    template <class T>
    static T& Use() {
        T& backend = Engine::Current().Service<T>();
        Select(backend);
        return backend;
    }

    void Add(AudioSource& source) { AddTo(sources_, &source); }
    void Remove(AudioSource& source) { RemoveFrom(sources_, &source); }
    void Add(AudioListener& listener) { AddTo(listeners_, &listener); }
    void Remove(AudioListener& listener) { RemoveFrom(listeners_, &listener); }

    // Enabled components in enable order (an entry destroyed this frame stays until its teardown).
    const std::vector<AudioSource*>& sources() const { return sources_; }
    const std::vector<AudioListener*>& listeners() const { return listeners_; }
    // The listener whose position sounds are heard from: the first enabled one, or null.
    AudioListener* listener() const;

    // `volume` is the source's volume times a one-shot's scale; the listener's master volume is not in it.
    virtual void SourceStarted(AudioSource& source, const AssetRef<AudioClip>& clip, float volume, bool oneShot) = 0;
    virtual void SourceStopped(AudioSource& source) = 0;
    virtual void SourcePaused(AudioSource& source, bool paused) = 0;

private:
    static void Select(AudioBackend& backend);
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == item) {
                list.erase(it);
                return;
            }
    }

    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
