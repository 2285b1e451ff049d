#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A clip: its length in seconds, whether it loops, optional keyframes of its object's local pose (what a
// ClipPlayer plays) and optional tracks of named bones (what an Animator poses a body with).
// Its file under assets/:
//   { "length": 0.4, "loop": false,
//     "positionKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [0, -0.1, 0] } ],
//     "rotationKeys": [ { "time": 0, "value": [0, 0, 0] } ],        rotations as Euler degrees
//     "bones": [ { "bone": "LeftUpperLeg", "rotationKeys": [ { "time": 0, "value": [-25, 0, 0] } ] } ] }
// A bone track's keys are offsets from the bone's resting pose: its rotation is applied after the
// resting rotation, its position added to the resting position. Key times lie in 0..length and never
// decrease. A clip without keys moves nothing: headless, most clips are known by their length alone,
// which is what gameplay timing reads.
class AnimationClip final : public Asset {
public:
    struct PositionKey {
        float time = 0.f;
        Vector3 value;
    };
    struct RotationKey {
        float time = 0.f;
        Quaternion value;
    };
    struct BoneTrack {
        std::string bone;
        std::vector<PositionKey> positionKeys;
        std::vector<RotationKey> rotationKeys;
    };

    // A clip made by code; a negative or non-finite length becomes 0.
    static AssetRef<AnimationClip> Create(float lengthSeconds, bool loop = false);

    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Keys are appended in time order; a key earlier than the last one is moved to the last one's time.
    void AddPositionKey(float time, const Vector3& position);
    void AddRotationKey(float time, const Quaternion& rotation);
    bool hasPositionKeys() const { return !positionKeys_.empty(); }
    bool hasRotationKeys() const { return !rotationKeys_.empty(); }
    // The pose at `time` seconds into the clip, between the neighbouring keys (held before the first
    // and after the last). Only meaningful when the clip has keys of that kind.
    Vector3 SamplePosition(float time) const;
    Quaternion SampleRotation(float time) const;

    const std::vector<BoneTrack>& boneTracks() const { return boneTracks_; }
    // A track's offsets at `time`; no position keys: no offset, no rotation keys: no turn. Between two
    // keys a rotation is their linear blend, not normalised: a caller that sums several normalises once.
    static Vector3 SamplePosition(const BoneTrack& track, float time);
    static Quaternion SampleRotation(const BoneTrack& track, float time);
    // The same, for a caller that samples a track again and again at times close together: `key` is
    // where the search for the keys around `time` starts, and is left where it ended. The answer does
    // not depend on it.
    static Vector3 SamplePosition(const BoneTrack& track, float time, std::size_t& key);
    static Quaternion SampleRotation(const BoneTrack& track, float time, std::size_t& key);
    // `time` seconds into the clip as its keys read it: wrapped when it loops, held at the end when not.
    float WrapTime(float time) const;
    // The same for a caller that asks again and again with a growing time: `laps` (whole loops done as of
    // the last call) is tried first and updated. The answer does not depend on it.
    float WrapTime(float time, std::uint32_t& laps) const;

    void Read(AssetReader& reader) override;

private:
    float length_ = 0.f;
    bool loop_ = false;
    std::vector<PositionKey> positionKeys_;
    std::vector<RotationKey> rotationKeys_;
    std::vector<BoneTrack> boneTracks_;
};

// Key sampling, here rather than in the clip's source so that a caller sampling many tracks a frame
// (a body's pose) has it inlined.
namespace keys {

// Index of the last key at or before `time` (0 when `time` is before the first). `hint` is tried first,
// then the key after it: a body's clips are sampled a frame apart, so the answer rarely moves further.
// A hint is taken only when it is the answer the full search gives (key times never decrease).
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float time, std::size_t hint) {
    const std::size_t n = keys.size();
    const auto isAnswer = [&](std::size_t i) {
        return (i + 1 >= n || time < keys[i + 1].time) && (i == 0 || keys[i].time <= time);
    };
    if (hint < n && isAnswer(hint)) return hint;
    if (hint + 1 < n && isAnswer(hint + 1)) return hint + 1;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class Key>
float Fraction(const Key& a, const Key& b, float time) {
    const float span = b.time - a.time;
    return span > 0.f ? Mathf::Clamp01((time - a.time) / span) : 1.f;
}

inline Vector3 SamplePositions(const std::vector<AnimationClip::PositionKey>& keys, float time, std::size_t& key) {
    if (keys.empty()) return Vector3::zero;
    const std::size_t i = key = KeyBefore(keys, time, key);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    return Vector3::Lerp(keys[i].value, keys[i + 1].value, Fraction(keys[i], keys[i + 1], time));
}

// `spherical`: Slerp between the keys; otherwise the plain linear blend on the shorter side, not
// normalised, which is what a body's many bones use every frame (their keys lie close together, where
// the two hardly differ, and the sum of a frame's blends is normalised once).
inline Quaternion SampleRotations(const std::vector<AnimationClip::RotationKey>& keys, float time, bool spherical,
                                  std::size_t& key) {
    if (keys.empty()) return Quaternion::identity;
    const std::size_t i = key = KeyBefore(keys, time, key);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    const float t = Fraction(keys[i], keys[i + 1], time);
    const Quaternion& a = keys[i].value;
    const Quaternion& b = keys[i + 1].value;
    if (spherical) return Quaternion::Slerp(a, b, t);
    const float wa = 1.f - t, wb = Quaternion::Dot(a, b) < 0.f ? -t : t;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace keys

inline Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float time, std::size_t& key) {
    return keys::SamplePositions(track.positionKeys, time, key);
}
inline Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time, std::size_t& key) {
    return keys::SampleRotations(track.rotationKeys, time, false, key);
}

}  // namespace engine
