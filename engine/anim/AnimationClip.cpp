/*
 * Builds clips from code or from an asset file and samples their keys at a given time. Both ways
 * in keep key times from decreasing, which the search behind the samplers relies on. WrapTime is a
 * separate step that turns running time into clip time, since the samplers themselves never loop.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetReader.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
float CleanTime(float t) { return Mathf::IsFinite(t) && t > 0.f ? t : 0.f; }

// Replaces `keys` with the list under `field`. Equal times pass: of two keys at 0.2 the search
// settles on the later one, so the value jumps there instead of blending.
template <class Key>
void ReadKeys(AssetReader& r, std::string_view field, float length, std::vector<Key>& keys) {
    keys.clear();
    r.Each(field, [&](AssetReader& k) {
        Key key;
        if (!k.Has("time") || !k.Has("value")) k.Fail("", "needs \"time\" and \"value\"");
        k.Field("time", key.time);
        k.Field("value", key.value);
        if (!Mathf::IsFinite(key.time) || key.time < 0.f || key.time > length)
            k.Fail("time", "must lie within 0..length");
        if (!keys.empty() && key.time < keys.back().time) k.Fail("time", "must not be earlier than the key before");
        keys.push_back(key);
    });
}
}  // namespace

AssetRef<AnimationClip> AnimationClip::Create(float lengthSeconds, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length_ = CleanTime(lengthSeconds);
    clip->loop_ = loop;
    return clip;
}

void AnimationClip::AddPositionKey(float time, const Vector3& position) {
    time = CleanTime(time);
    // Clamped, not sorted in: after a key at 0.3, one given 0.1 is stored at 0.3.
    if (!positionKeys_.empty()) time = std::max(time, positionKeys_.back().time);
    positionKeys_.push_back({time, position});
}

void AnimationClip::AddRotationKey(float time, const Quaternion& rotation) {
    time = CleanTime(time);
    if (!rotationKeys_.empty()) time = std::max(time, rotationKeys_.back().time);
    rotationKeys_.push_back({time, rotation});
}

Vector3 AnimationClip::SamplePosition(float time) const {
    std::size_t key = 0;
    return keys::SamplePositions(positionKeys_, time, key);
}
Quaternion AnimationClip::SampleRotation(float time) const {
    std::size_t key = 0;
    // Slerp here, while the bone track overload below passes false and gets the unnormalised
    // linear blend.
    return keys::SampleRotations(rotationKeys_, time, true, key);
}
Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float time) {
    std::size_t key = 0;
    return keys::SamplePositions(track.positionKeys, time, key);
}
Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time) {
    std::size_t key = 0;
    return keys::SampleRotations(track.rotationKeys, time, false, key);
}

float AnimationClip::WrapTime(float time) const {
    // Written as a negation so that NaN gives 0 too; the length test keeps a zero divisor away
    // from fmod.
    if (!(time > 0.f) || length_ <= 0.f) return 0.f;
    if (!loop_) return Mathf::Min(time, length_);
    return std::fmod(time, length_);
}

float AnimationClip::WrapTime(float time, std::uint32_t& laps) const {
    if (!(time > 0.f) || length_ <= 0.f || !loop_ || !Mathf::IsFinite(time)) return WrapTime(time);
    // fmod's answer is exact: time - n * length for the whole number of laps n. In double precision the
    // product and the difference are exact too (n below 2^29), so a candidate n that leaves a remainder
    // within 0..length gives fmod's answer bit for bit.
    const double t = time, length = length_;
    // With length 2 and laps 3, time 8.5 leaves 2.5 for n = 3, which is too much, then 0.5 for n =
    // 4, which is returned with laps now 4.
    for (const std::uint32_t n : {laps, laps + 1}) {
        const double rest = t - static_cast<double>(n) * length;
        if (n < (1u << 29) && rest >= 0.0 && rest < length) {
            laps = n;
            return static_cast<float>(rest);
        }
    }
    const float wrapped = std::fmod(time, length_);
    // Adding 0.5 makes the truncating cast round to the nearest lap. The cap keeps the value
    // within the integer's range; at the cap both candidates above are refused, so later calls
    // come through fmod.
    laps = static_cast<std::uint32_t>(std::min((t - wrapped) / length + 0.5, double(1u << 29)));
    return wrapped;
}

void AnimationClip::Read(AssetReader& r) {
    // The length is read first because every key list below is checked against it.
    r.Field("length", length_);
    r.Field("loop", loop_);
    if (!Mathf::IsFinite(length_) || length_ < 0.f) r.Fail("length", "must be a number of seconds, 0 or more");
    if (r.Has("positionKeys")) ReadKeys(r, "positionKeys", length_, positionKeys_);
    if (r.Has("rotationKeys")) ReadKeys(r, "rotationKeys", length_, rotationKeys_);
    boneTracks_.clear();
    r.Each("bones", [&](AssetReader& b) {
        BoneTrack track;
        if (!b.Has("bone")) b.Fail("bone", "is missing");
        b.Field("bone", track.bone);
        if (track.bone.empty()) b.Fail("bone", "must not be empty");
        for (const auto& other : boneTracks_)
            if (other.bone == track.bone) b.Fail("bone", "has a track already");
        if (b.Has("positionKeys")) ReadKeys(b, "positionKeys", length_, track.positionKeys);
        if (b.Has("rotationKeys")) ReadKeys(b, "rotationKeys", length_, track.rotationKeys);
        boneTracks_.push_back(std::move(track));
    });
}

}  // namespace engine
