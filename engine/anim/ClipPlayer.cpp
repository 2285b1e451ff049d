/*
 * Derives playback from time stamps instead of adding up frame times. Each entry holds an anchor
 * (a clip position at a game time), and its position, end time and fade weight are computed from
 * that on demand. Calls whose result depends on playback first run Advance, which settles the ends
 * and queued starts up to now, so they do not depend on the frame rate. ApplyPose then blends the
 * playing clips into the local transform.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

double Now() { return Time::timeAsDouble(); }
// Turns NaN, infinite and negative speeds into 0, which EndTime treats as never ending instead of
// dividing by it.
float CleanSpeed(float speed) { return Mathf::IsFinite(speed) && speed > 0.f ? speed : 0.f; }
}  // namespace

// Entries are appended or changed in place and never removed, which keeps the indices stored in
// queue_ valid.
void ClipPlayer::AddClip(AssetRef<AnimationClip> clip, std::string name) {
    if (const int i = Index(name); i >= 0) {
        entries_[static_cast<std::size_t>(i)].clip = std::move(clip);
        return;
    }
    Entry e;
    e.name = std::move(name);
    e.clip = std::move(clip);
    entries_.push_back(std::move(e));
}

AssetRef<AnimationClip> ClipPlayer::GetClip(std::string_view name) const {
    const int i = Index(name);
    return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].clip;
}

int ClipPlayer::Index(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

float ClipPlayer::length(std::string_view name) const {
    const auto clip = GetClip(name);
    return clip ? clip->length() : 0.f;
}

float ClipPlayer::speed(std::string_view name) const {
    const int i = Index(name);
    return i < 0 ? 0.f : entries_[static_cast<std::size_t>(i)].speed;
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
    const int i = Index(name);
    if (i < 0) return;
    const double now = Now();
    // Ends that fell due at the old speed are settled before the speed changes.
    Advance(now);
    Entry& e = entries_[static_cast<std::size_t>(i)];
    // PositionAt reads the old speed and anchorTime, so it must run before both are overwritten. A
    // clip 2 s in that drops from speed 1 to 0.5 is anchored at 2, and one second later stands at
    // 2.5.
    e.anchorPosition = PositionAt(e, now);
    e.anchorTime = now;
    e.speed = CleanSpeed(speed);
}

bool ClipPlayer::playOnce(std::string_view name) const {
    const int i = Index(name);
    return i >= 0 && entries_[static_cast<std::size_t>(i)].playOnce;
}

void ClipPlayer::SetPlayOnce(std::string_view name, bool once) {
    const int i = Index(name);
    if (i < 0) return;
    // Settled under the old switch first, so a play-once clip that has already ended is not
    // revived by turning the switch off.
    Advance(Now());
    entries_[static_cast<std::size_t>(i)].playOnce = once;
}

bool ClipPlayer::Loops(const Entry& e) const { return e.clip && e.clip->loop() && !e.playOnce; }

double ClipPlayer::PositionAt(const Entry& e, double now) const {
    return e.anchorPosition + (now - e.anchorTime) * static_cast<double>(e.speed);
}

// With anchor time 10, position 0.5, length 2 and speed 0.5 the end is 10 + 1.5 / 0.5 = 13. An
// entry with no clip has length 0 and so ends as soon as it starts.
double ClipPlayer::EndTime(const Entry& e) const {
    if (Loops(e) || e.speed <= 0.f) return kNever;
    const double length = e.clip ? static_cast<double>(e.clip->length()) : 0.0;
    return e.anchorTime + (length - e.anchorPosition) / static_cast<double>(e.speed);
}

float ClipPlayer::WeightAt(const Entry& e, double now) const {
    // A zero-length fade takes its final weight here, before the division below.
    if (e.fadeLength <= 0.0 || now >= e.fadeStart + e.fadeLength) return e.weightTo;
    const float t = static_cast<float>((now - e.fadeStart) / e.fadeLength);
    return Mathf::Lerp(e.weightFrom, e.weightTo, t);
}

void ClipPlayer::Start(Entry& e, double at) const {
    e.playing = true;
    e.anchorTime = at;
    e.anchorPosition = 0.0;
    e.weightFrom = e.weightTo = 1.f;
    e.fadeLength = 0.0;
    e.stopWhenFaded = false;
}

// Handles one event per pass, earliest first. If A ends at 5, B at 7, C is queued and now is 9,
// the passes end A, end B, then start C at 7, so at speed 1 it is already 2 s in. The next pass
// checks C's own end, so several short queued clips can come and go in one call.
void ClipPlayer::Advance(double now) const {
    // Stays at now when this call ends nothing, as after Stop(name), so a queued clip then starts
    // now.
    double lastEvent = now;
    for (;;) {
        bool anyPlaying = false;
        Entry* due = nullptr;
        double dueAt = kNever;
        for (Entry& e : entries_) {
            if (!e.playing) continue;
            anyPlaying = true;
            double at = EndTime(e);
            if (e.stopWhenFaded) at = std::min(at, e.fadeStart + e.fadeLength);
            if (at <= now && at < dueAt) {
                due = &e;
                dueAt = at;
            }
        }
        if (!anyPlaying && !queue_.empty()) {
            Start(entries_[static_cast<std::size_t>(queue_.front())], lastEvent);
            queue_.erase(queue_.begin());
            continue;
        }
        if (!due) return;
        due->playing = false;
        lastEvent = dueAt;
    }
}

bool ClipPlayer::Play(std::string_view name) {
    const int i = Index(name);
    if (i < 0) return false;
    // No Advance is needed before this: stopping everything also discards whatever was due.
    Stop();
    Start(entries_[static_cast<std::size_t>(i)], Now());
    return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
    const int i = Index(name);
    if (i < 0) return false;
    const double now = Now();
    Advance(now);
    // After Advance a non-empty queue means that something still plays, so a new name never
    // overtakes those waiting.
    if (queue_.empty() && !isPlaying()) Start(entries_[static_cast<std::size_t>(i)], now);
    else queue_.push_back(i);
    return true;
}

bool ClipPlayer::CrossFade(std::string_view name, float fadeSeconds) {
    const int target = Index(name);
    if (target < 0) return false;
    const double now = Now();
    Advance(now);
    queue_.clear();
    const double fade = Mathf::IsFinite(fadeSeconds) && fadeSeconds > 0.f ? fadeSeconds : 0.0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const bool isTarget = static_cast<int>(i) == target;
        // Read before Start sets the flag; it decides below whether the target fades in from 0 or
        // from its present weight.
        const bool wasPlaying = e.playing;
        if (isTarget && !wasPlaying) Start(e, now);
        if (!e.playing) continue;
        if (!isTarget && fade <= 0.0) {
            e.playing = false;
            continue;
        }
        // WeightAt must run before the fade fields are replaced. A clip caught at 0.4 while fading
        // out, and now the target, rises from 0.4 to 1 without a jump.
        e.weightFrom = isTarget && !wasPlaying ? 0.f : WeightAt(e, now);
        e.weightTo = isTarget ? 1.f : 0.f;
        e.fadeStart = now;
        e.fadeLength = fade;
        // Also clears the flag on a target that was fading out, which would otherwise stop when
        // the new fade completes.
        e.stopWhenFaded = !isTarget;
    }
    return true;
}

void ClipPlayer::Stop() {
    for (Entry& e : entries_) e.playing = false;
    queue_.clear();
}

void ClipPlayer::Stop(std::string_view name) {
    const int i = Index(name);
    if (i < 0) return;
    const double now = Now();
    Advance(now);
    entries_[static_cast<std::size_t>(i)].playing = false;
    Advance(now);   // a queued clip starts when nothing else plays
}

bool ClipPlayer::isPlaying() const {
    Advance(Now());
    for (const Entry& e : entries_)
        if (e.playing) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const int i = Index(name);
    if (i < 0) return false;
    Advance(Now());
    return entries_[static_cast<std::size_t>(i)].playing;
}

float ClipPlayer::time(std::string_view name) const {
    const int i = Index(name);
    if (i < 0) return 0.f;
    const double now = Now();
    Advance(now);
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    return e.playing ? ClipTime(e, now) : 0.f;
}

float ClipPlayer::ClipTime(const Entry& e, double now) const {
    const double length = e.clip ? static_cast<double>(e.clip->length()) : 0.0;
    const double position = PositionAt(e, now);
    // A loop of length 2 at position 5 gives 1. The length test keeps fmod from returning NaN for
    // an empty clip.
    if (Loops(e)) return length > 0.0 ? static_cast<float>(std::fmod(position, length)) : 0.f;
    return static_cast<float>(std::min(position, length));
}

float ClipPlayer::weight(std::string_view name) const {
    const int i = Index(name);
    if (i < 0) return 0.f;
    const double now = Now();
    Advance(now);
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    return e.playing ? WeightAt(e, now) : 0.f;
}

int ClipPlayer::queuedCount() const {
    Advance(Now());
    return static_cast<int>(queue_.size());
}

void ClipPlayer::Sample() { ApplyPose(Now()); }

void ClipPlayer::ApplyPose(double now) {
    Advance(now);
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
    for (const Entry& e : entries_) {
        if (!e.playing || !e.clip) continue;
        const float w = WeightAt(e, now);
        if (w <= 0.f) continue;
        const float at = ClipTime(e, now);
        // Positions and rotations are weighted separately, so a clip with only one kind of key
        // does not dilute the other.
        if (e.clip->hasPositionKeys()) {
            position += e.clip->SamplePosition(at) * w;
            positionWeight += w;
        }
        if (e.clip->hasRotationKeys()) {
            // Added before the Slerp: the first clip gets share w / w = 1 and fully replaces the
            // identity. With weights 0.25 and then 0.75, the second gets 0.75.
            rotationWeight += w;
            // Running blend: each clip pulls the rotation by its share of the weight so far.
            rotation = Quaternion::Slerp(rotation, e.clip->SampleRotation(at), w / rotationWeight);
        }
    }
    // Dividing normalises weights that do not add up to 1. With no contributing keys the transform
    // keeps its value.
    if (positionWeight > 0.f) transform().SetLocalPosition(position / positionWeight);
    if (rotationWeight > 0.f) transform().SetLocalRotation(rotation);
}

void ClipPlayer::OnEnable() { AnimationSystem::Current().Add(*this); }

void ClipPlayer::OnDisable() {
    Stop();
    AnimationSystem::Current().Remove(*this);
}

}  // namespace engine
