#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays named clips on its object: an ordered list of (name, clip) with a speed and a play-once switch
// per name. Playback follows game time (scaled), and every query is exact at any moment of it, so
// gameplay can time itself by clip lengths headless: a clip started at t with speed s plays until
// t + length / s (forever when it loops or its speed is 0).
//
// - Play(name) stops every clip and the queue and plays `name` from its start.
// - PlayQueued(name) plays `name` once no clip plays any more: at once when nothing plays, else at the
//   exact moment the last playing clip ends. Queued names start in order.
// - CrossFade(name, seconds) starts `name` (from its start unless it already plays) with its weight
//   rising from 0 to 1 while every other clip's weight falls to 0; those stop when faded out (or when
//   they end), and count as playing until then. The queue is dropped.
// - Clips with keyframes move the object's local pose: after the frame's late steps, and at once on
//   Sample(). A clip without keys moves nothing. Disabling the player stops every clip.
class ClipPlayer final : public Behaviour {
public:
    // Appends `clip` under `name`; an existing name keeps its place and gets the new clip.
    void AddClip(AssetRef<AnimationClip> clip, std::string name);
    AssetRef<AnimationClip> GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return Index(name) >= 0; }
    int clipCount() const { return static_cast<int>(entries_.size()); }
    // Names in the order the clips were added.
    const std::string& clipName(int index) const { return entries_.at(static_cast<std::size_t>(index)).name; }
    // Length of the clip in seconds (0 for an unknown name); its speed does not change it.
    float length(std::string_view name) const;

    float speed(std::string_view name) const;
    // Negative and non-finite speeds count as 0 (the clip holds where it is). A playing clip keeps
    // its current position and continues at the new speed.
    void SetSpeed(std::string_view name, float speed);
    bool playOnce(std::string_view name) const;
    // A play-once clip stops at its end even when the clip itself loops.
    void SetPlayOnce(std::string_view name, bool once = true);

    // Each returns false (and changes nothing) for an unknown name.
    bool Play(std::string_view name);
    bool PlayQueued(std::string_view name);
    bool CrossFade(std::string_view name, float fadeSeconds);
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Seconds into a playing clip (wrapped for a loop), 0 when it does not play.
    float time(std::string_view name) const;
    // Blend weight of a playing clip, 0 when it does not play.
    float weight(std::string_view name) const;
    int queuedCount() const;

    // Writes the pose of the playing clips at this moment into the object's local pose (the first
    // frame of a clip just started).
    void Sample();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Entry {
        std::string name;
        AssetRef<AnimationClip> clip;
        float speed = 1.f;
        bool playOnce = false;
        // Playback: clip position anchorPosition at game time anchorTime, advancing at `speed`.
        bool playing = false;
        double anchorTime = 0.0;
        double anchorPosition = 0.0;
        // Weight fades linearly from weightFrom to weightTo over [fadeStart, fadeStart + fadeLength].
        float weightFrom = 1.f;
        float weightTo = 1.f;
        double fadeStart = 0.0;
        double fadeLength = 0.0;
        bool stopWhenFaded = false;
    };

    int Index(std::string_view name) const;
    bool Loops(const Entry& e) const;
    double PositionAt(const Entry& e, double now) const;
    double EndTime(const Entry& e) const;
    float WeightAt(const Entry& e, double now) const;
    float ClipTime(const Entry& e, double now) const;
    void Start(Entry& e, double at) const;
    // Brings playback up to game time `now`: ends clips and fades that are due, in time order, and starts
    // queued clips at the moment the last clip ended.
    void Advance(double now) const;
    void ApplyPose(double now);

    // Playback is derived from game time, so queries advance it lazily.
    mutable std::vector<Entry> entries_;
    mutable std::vector<int> queue_;
};

}  // namespace engine
