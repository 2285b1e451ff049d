#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

// Plays clips from its object's position. Play state follows game time: a clip started with Play
// sounds for length / |pitch| seconds of game time (forever when looping), a one-shot for its clip's
// length / |pitch| at the moment it was started. Pitch 0 holds a sound where it is. A source that is
// disabled or deactivated stops; with playOnAwake it plays `clip` whenever it is enabled.
class AudioSource final : public Behaviour {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.f;   // 0: heard the same everywhere, 1: fully positional
    float minDistance = 1.f;    // full volume up to here
    float maxDistance = 500.f;  // no further fall-off beyond here

    float volume() const { return volume_; }
    void SetVolume(float volume);   // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);     // clamped to -3..3; only its size matters headless

    // Starts `clip` from the beginning. A disabled source or one without a clip plays nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever else the source plays, at volume() × volumeScale.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.f);

    // True while the clip or a one-shot is still sounding; false while paused.
    bool isPlaying() const;
    // Seconds into the clip started with Play.
    float time() const;
    void SetTime(float seconds);

    // Plays a clip once at a point from a temporary object that is destroyed when the clip ends.
    static void PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vector3& position, float volume = 1.f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Seconds into the playing clip at game time `now`, before wrapping for a loop.
    double PositionAt(double now) const;
    void Anchor(double now);
    bool CanPlay(const char* what) const;

    float volume_ = 1.f;
    float pitch_ = 1.f;
    AssetRef<AudioClip> playing_;     // the clip that Play started (the field may change meanwhile)
    double anchorPosition_ = 0.0;     // position in the clip at anchorTime_
    double anchorTime_ = 0.0;         // game time
    double oneShotsEnd_ = 0.0;        // game time the last one-shot ends
    double oneShotsLeft_ = 0.0;       // while paused: how long the one-shots still have
    bool paused_ = false;
};

}  // namespace engine
