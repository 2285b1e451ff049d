#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetReader.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
float CleanTime(float t) { return Mathf::IsFinite(t) && t > 0.f ? t : 0.f; }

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
    if (!positionKeys_.empty()) time = std::max(time, positionKeys_.back().time);
    positionKeys_.push_back({time, position});
}

void AnimationClip::AddRotationKey(float time, const Quaternion& rotation) {
    time = CleanTime(time);
    if (!rotationKeys_.empty()) time = std::max(time, rotationKeys_.back().time);
    rotationKeys_.push_back({time, rotation});
}

namespace {
Vector3 SamplePositions(const std::vector<AnimationClip::PositionKey>& keys, float time, std::size_t& key) {
    if (keys.empty()) return Vector3::zero;
    const std::size_t i = key = KeyBefore(keys, time, key);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    return Vector3::Lerp(keys[i].value, keys[i + 1].value, Fraction(keys[i], keys[i + 1], time));
}

// `spherical`: Slerp between the keys; otherwise the plain linear blend on the shorter side, not
// normalised, which is what a body's many bones use every frame (their keys lie close together, where
// the two hardly differ, and the sum of a frame's blends is normalised once).
Quaternion SampleRotations(const std::vector<AnimationClip::RotationKey>& keys, float time, bool spherical,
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
}  // namespace

Vector3 AnimationClip::SamplePosition(float time) const {
    std::size_t key = 0;
    return SamplePositions(positionKeys_, time, key);
}
Quaternion AnimationClip::SampleRotation(float time) const {
    std::size_t key = 0;
    return SampleRotations(rotationKeys_, time, true, key);
}
Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float time) {
    std::size_t key = 0;
    return SamplePositions(track.positionKeys, time, key);
}
Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time) {
    std::size_t key = 0;
    return SampleRotations(track.rotationKeys, time, false, key);
}
Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float time, std::size_t& key) {
    return SamplePositions(track.positionKeys, time, key);
}
Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time, std::size_t& key) {
    return SampleRotations(track.rotationKeys, time, false, key);
}

float AnimationClip::WrapTime(float time) const {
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
    for (const std::uint32_t n : {laps, laps + 1}) {
        const double rest = t - static_cast<double>(n) * length;
        if (n < (1u << 29) && rest >= 0.0 && rest < length) {
            laps = n;
            return static_cast<float>(rest);
        }
    }
    const float wrapped = std::fmod(time, length_);
    laps = static_cast<std::uint32_t>(std::min((t - wrapped) / length + 0.5, double(1u << 29)));
    return wrapped;
}

void AnimationClip::Read(AssetReader& r) {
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
