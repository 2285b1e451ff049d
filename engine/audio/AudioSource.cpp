/*
 * Works out from the game clock what a source is playing, without asking the device. The clip's
 * position is an anchor (a position and the time it was taken) extended at the speed of the pitch,
 * while overlapping one-shots share a single end time. Play, Stop, Pause, UnPause and PlayOneShot
 * update this state first and then tell the current AudioBackend. OnEnable registers the source
 * there before it may play, and OnDisable stops it before removing it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// How long a clip sounds at a pitch; a held sound (pitch 0) never ends.
double Duration(const AudioClip& clip, float pitch) {
    const double speed = std::abs(static_cast<double>(pitch));
    // Avoids a division by almost zero; an infinite duration keeps a one-shot's end ahead of the
    // clock until Stop.
    if (speed < 1e-6) return std::numeric_limits<double>::infinity();
    return static_cast<double>(clip.length()) / speed;
}
}  // namespace

// Only NaN differs from itself, so NaN becomes silence instead of reaching the clamp.
void AudioSource::SetVolume(float volume) { volume_ = volume == volume ? Mathf::Clamp01(volume) : 0.f; }

void AudioSource::SetPitch(float pitch) {
    // Banks the progress made at the old pitch. After 2 s at pitch 1, a switch to 2 gives 2 + 1 ×
    // 2 = 4 one second later; without the anchor all 3 s would count double and give 6.
    Anchor(Time::timeAsDouble());
    pitch_ = pitch == pitch ? Mathf::Clamp(pitch, -3.f, 3.f) : 1.f;
}

double AudioSource::PositionAt(double now) const {
    if (paused_) return anchorPosition_;
    return anchorPosition_ + (now - anchorTime_) * std::abs(static_cast<double>(pitch_));
}

void AudioSource::Anchor(double now) {
    // Must come before anchorTime_ changes, because PositionAt measures from the old one.
    anchorPosition_ = PositionAt(now);
    anchorTime_ = now;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("audio source \"") + name() + "\" is disabled and cannot " + what);
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("play")) return;
    playing_ = clip;
    anchorPosition_ = 0.0;
    anchorTime_ = Time::timeAsDouble();
    paused_ = false;
    AudioBackend::Current().SourceStarted(*this, playing_, volume_, false);
}

void AudioSource::Stop() {
    // Read before the fields are cleared. A clip that ran out still counts, since playing_ is kept
    // until Stop.
    const bool wasSounding = playing_ || paused_ || oneShotsEnd_ > Time::timeAsDouble();
    playing_.reset();
    anchorPosition_ = 0.0;
    oneShotsEnd_ = 0.0;
    oneShotsLeft_ = 0.0;
    paused_ = false;
    if (wasSounding) AudioBackend::Current().SourceStopped(*this);
}

void AudioSource::Pause() {
    if (paused_ || !isPlaying()) return;
    const double now = Time::timeAsDouble();
    Anchor(now);
    // One-shots due to end at 10 s and paused at 7 s keep 3 s; resumed at 20 s they end at 23 s.
    oneShotsLeft_ = std::max(0.0, oneShotsEnd_ - now);
    paused_ = true;
    AudioBackend::Current().SourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    const double now = Time::timeAsDouble();
    paused_ = false;
    anchorTime_ = now;
    oneShotsEnd_ = now + oneShotsLeft_;
    oneShotsLeft_ = 0.0;
    AudioBackend::Current().SourcePaused(*this, false);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning(std::string("audio source \"") + name() + "\" was asked to play no clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    const double duration = Duration(*oneShot, pitch_);
    // The later end wins, so a short one-shot does not shorten the time of a longer one.
    if (paused_) oneShotsLeft_ = std::max(oneShotsLeft_, duration);   // heard when the source resumes
    else oneShotsEnd_ = std::max(oneShotsEnd_, Time::timeAsDouble() + duration);
    const float scale = Mathf::IsFinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    AudioBackend::Current().SourceStarted(*this, oneShot, volume_ * scale, true);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const double now = Time::timeAsDouble();
    if (now < oneShotsEnd_) return true;
    if (!playing_) return false;
    const double length = playing_->length();
    // A clip of zero length is not playing even when it loops.
    return (loop && length > 0.0) || PositionAt(now) < length;
}

float AudioSource::time() const {
    if (!playing_) return 0.f;
    const double length = playing_->length();
    const double position = PositionAt(Time::timeAsDouble());
    if (length <= 0.0) return 0.f;
    // Looping wraps: 2.5 s into a 1 s clip reads 0.5. Otherwise the time stays at the clip's end.
    return static_cast<float>(loop ? std::fmod(position, length) : std::min(position, length));
}

void AudioSource::SetTime(float seconds) {
    anchorTime_ = Time::timeAsDouble();
    const double length = playing_ ? playing_->length() : 0.0;
    // With nothing playing the length is 0, so whatever is asked for becomes 0.
    anchorPosition_ = Mathf::IsFinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
}

void AudioSource::PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vector3& position, float volume) {
    if (!clip) return;
    GameObject& go = GameObject::Create("One shot audio");
    go.transform().SetPosition(position);
    // Built inactive so that the source is set up before it wakes (and plays).
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = clip;
    source.SetVolume(volume);
    source.spatialBlend = 1.f;
    source.playOnAwake = true;
    go.SetActive(true);
    Object::Destroy(&go, clip->length());
}

void AudioSource::OnEnable() {
    AudioBackend::Current().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioBackend::Current().Remove(*this);
}

}  // namespace engine
