#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/AssetReader.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
float CleanTime(float t) { return Mathf::IsFinite(t) && t > 0.f ? t : 0.f; }

// Index of the last key at or before `time` (0 when `time` is before the first).
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float time) {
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

Vector3 AnimationClip::SamplePosition(float time) const {
    if (positionKeys_.empty()) return Vector3::zero;
    const std::size_t i = KeyBefore(positionKeys_, time);
    if (i + 1 >= positionKeys_.size() || time <= positionKeys_[i].time) return positionKeys_[i].value;
    const auto& a = positionKeys_[i];
    const auto& b = positionKeys_[i + 1];
    return Vector3::Lerp(a.value, b.value, Fraction(a, b, time));
}

Quaternion AnimationClip::SampleRotation(float time) const {
    if (rotationKeys_.empty()) return Quaternion::identity;
    const std::size_t i = KeyBefore(rotationKeys_, time);
    if (i + 1 >= rotationKeys_.size() || time <= rotationKeys_[i].time) return rotationKeys_[i].value;
    const auto& a = rotationKeys_[i];
    const auto& b = rotationKeys_[i + 1];
    return Quaternion::Slerp(a.value, b.value, Fraction(a, b, time));
}

void AnimationClip::Read(AssetReader& r) {
    r.Field("length", length_);
    r.Field("loop", loop_);
    if (!Mathf::IsFinite(length_) || length_ < 0.f) r.Fail("length", "must be a number of seconds, 0 or more");
    if (r.Has("positionKeys")) ReadKeys(r, "positionKeys", length_, positionKeys_);
    if (r.Has("rotationKeys")) ReadKeys(r, "rotationKeys", length_, rotationKeys_);
}

}  // namespace engine
