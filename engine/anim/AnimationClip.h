#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A clip: its length in seconds, whether it loops, and optional keyframes of its object's local pose.
// Its file under assets/:
//   { "length": 0.4, "loop": false,
//     "positionKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [0, -0.1, 0] } ],
//     "rotationKeys": [ { "time": 0, "value": [0, 0, 0] } ] }        rotations as Euler degrees
// Key times lie in 0..length and never decrease. A clip without keys moves nothing: headless, most clips
// are known by their length alone, which is what gameplay timing reads.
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

    void Read(AssetReader& reader) override;

private:
    float length_ = 0.f;
    bool loop_ = false;
    std::vector<PositionKey> positionKeys_;
    std::vector<RotationKey> rotationKeys_;
};

}  // namespace engine
