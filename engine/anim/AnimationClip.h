#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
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

}  // namespace engine
