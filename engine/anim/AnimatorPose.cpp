#include "engine/anim/AnimatorPose.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Transform* FindBelow(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* child : t.children())
        if (Transform* found = FindBelow(*child, name)) return found;
    return nullptr;
}

bool InMask(const Transform& bone, const Transform& root, const std::vector<std::string>& mask) {
    if (mask.empty()) return true;
    for (const Transform* t = &bone; t; t = t == &root ? nullptr : t->parent())
        for (const auto& name : mask)
            if (t->gameObject().name() == name) return true;
    return false;
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Quaternion::Dot(a, b) < 0.f ? -1.f : 1.f;
    return Quaternion::Normalize(Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                                            a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t));
}

}  // namespace

int AnimatorPose::BoneIndex(Transform& root, const std::string& name) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (Transform* t = bones_[i].transform.get(); t && t->gameObject().name() == name) return static_cast<int>(i);
    Transform* bone = FindBelow(root, name);
    if (!bone) return -1;
    bones_.push_back({Handle<Transform>(bone), bone->localPosition(), bone->localRotation()});
    return static_cast<int>(bones_.size()) - 1;
}

void AnimatorPose::Unbind() {
    for (const Bone& bone : bones_)
        if (Transform* t = bone.transform.get()) {
            t->SetLocalPosition(bone.restPosition);
            t->SetLocalRotation(bone.restRotation);
        }
    bones_.clear();
    tracks_.clear();
    masks_.clear();
}

void AnimatorPose::Bind(Transform& root, const AnimatorController* controller) {
    Unbind();
    if (!controller) return;
    auto mapClip = [&](const AnimationClip* clip) {
        TrackBones map;
        if (clip)
            for (const auto& track : clip->boneTracks()) {
                map.push_back(BoneIndex(root, track.bone));
                if (map.back() >= 0 && !track.positionKeys.empty()) bones_[static_cast<std::size_t>(map.back())].moves = true;
            }
        return map;
    };
    for (const auto& layer : controller->layers()) {
        auto& states = tracks_.emplace_back();
        for (const auto& state : layer.states) {
            auto& motions = states.emplace_back();
            if (!state.blendTree.motions.empty())
                for (const auto& motion : state.blendTree.motions) motions.push_back(mapClip(motion.clip.get()));
            else
                motions.push_back(mapClip(state.clip.get()));
        }
    }
    for (const auto& layer : controller->layers()) {
        auto& mask = masks_.emplace_back(bones_.size(), 0);
        for (std::size_t b = 0; b < bones_.size(); ++b)
            mask[b] = InMask(*bones_[b].transform, root, layer.mask) ? 1 : 0;
    }
    const std::size_t n = bones_.size();
    position_.assign(n, Vector3::zero);
    accPosition_.assign(n, Vector3::zero);
    rotation_.assign(n, Quaternion::identity);
    accRotation_.assign(n, Quaternion::identity);
    accWeight_.assign(n, 0.f);
    topLayer_.assign(n, 0);
    mask_.assign(n, 0);
    std::size_t motions = 0;
    for (const auto& layer : controller->layers())
        for (const auto& state : layer.states) motions = std::max(motions, state.blendTree.motions.size());
    motionWeights_.reserve(motions);
}

void AnimatorPose::AddClip(const AnimationClip& clip, const TrackBones& map, float time, float weight,
                           const std::vector<char>& mask) {
    const float t = clip.WrapTime(time);
    const auto& tracks = clip.boneTracks();
    for (std::size_t k = 0; k < tracks.size() && k < map.size(); ++k) {
        const int b = map[k];
        if (b < 0 || !mask[static_cast<std::size_t>(b)]) continue;
        const auto bi = static_cast<std::size_t>(b);
        Quaternion q = AnimationClip::SampleRotation(tracks[k], t);
        if (q.w < 0.f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);   // the identity's side, so sums do not cancel
        Quaternion& acc = accRotation_[bi];
        acc = Quaternion(acc.x + q.x * weight, acc.y + q.y * weight, acc.z + q.z * weight, acc.w + q.w * weight);
        accPosition_[bi] += AnimationClip::SamplePosition(tracks[k], t) * weight;
        accWeight_[bi] += weight;
    }
}

void AnimatorPose::AddState(const AnimatorController::State& state, const std::vector<TrackBones>& maps, float time,
                            float weight, const std::vector<char>& mask, std::span<const float> floats) {
    if (weight <= 0.f) return;
    const auto& tree = state.blendTree;
    if (tree.motions.empty()) {
        if (state.clip && !maps.empty()) AddClip(*state.clip, maps[0], time, weight, mask);
        return;
    }
    const Vector2 at(floats[static_cast<std::size_t>(tree.parameterX)], floats[static_cast<std::size_t>(tree.parameterY)]);
    tree.Weights(at, motionWeights_);
    const float normalized = state.length > 0.f ? time / state.length : 0.f;
    for (std::size_t m = 0; m < tree.motions.size() && m < maps.size(); ++m)
        if (motionWeights_[m] > 0.f)
            AddClip(*tree.motions[m].clip, maps[m], normalized * tree.motions[m].clip->length(), weight * motionWeights_[m], mask);
}

void AnimatorPose::Evaluate(const AnimatorController& controller, std::span<const LayerInput> layers,
                            std::span<const float> floats) {
    if (bones_.empty()) return;
    const std::size_t n = bones_.size();
    const std::size_t layerCount = std::min(layers.size(), tracks_.size());
    for (std::size_t b = 0; b < n; ++b) {
        position_[b] = Vector3::zero;
        rotation_[b] = Quaternion::identity;
        topLayer_[b] = 0;
    }
    // What a full-weight layer above poses, the layers below need not sample.
    for (std::size_t l = 1; l < layerCount; ++l)
        if (layers[l].state >= 0 && layers[l].weight >= 1.f)
            for (std::size_t b = 0; b < n; ++b)
                if (masks_[l][b]) topLayer_[b] = static_cast<int>(l);
    for (std::size_t l = 0; l < layerCount; ++l) {
        const LayerInput& in = layers[l];
        const float layerWeight = l == 0 ? 1.f : in.weight;
        if (in.state < 0 || layerWeight <= 0.f) continue;
        auto& mask = mask_;
        mask.assign(masks_[l].begin(), masks_[l].end());
        for (std::size_t b = 0; b < n; ++b) {
            if (topLayer_[b] > static_cast<int>(l)) mask[b] = 0;
            accPosition_[b] = Vector3::zero;
            accRotation_[b] = Quaternion(0.f, 0.f, 0.f, 0.f);
            accWeight_[b] = 0.f;
        }
        const auto& states = controller.layers()[l].states;
        const bool fading = in.fromState >= 0 && in.fade < 1.f;
        if (fading)
            AddState(states[static_cast<std::size_t>(in.fromState)], tracks_[l][static_cast<std::size_t>(in.fromState)],
                     in.fromTime, 1.f - in.fade, mask, floats);
        AddState(states[static_cast<std::size_t>(in.state)], tracks_[l][static_cast<std::size_t>(in.state)], in.time,
                 fading ? in.fade : 1.f, mask, floats);
        for (std::size_t b = 0; b < n; ++b) {
            if (!mask[b]) continue;
            // Weight that no clip claimed stays at rest.
            const float rest = Mathf::Max(0.f, 1.f - accWeight_[b]);
            const Quaternion& a = accRotation_[b];
            const Quaternion sum(a.x, a.y, a.z, a.w + rest);
            if (layerWeight >= 1.f) {
                position_[b] = accPosition_[b];
                rotation_[b] = sum;   // normalised where it is blended again, or by the bone when it is set
            } else {
                position_[b] = Vector3::Lerp(position_[b], accPosition_[b], layerWeight);
                rotation_[b] = Nlerp(Quaternion::Normalize(rotation_[b]), Quaternion::Normalize(sum), layerWeight);
            }
        }
    }
    for (std::size_t b = 0; b < n; ++b)
        if (Transform* t = bones_[b].transform.get()) {
            if (bones_[b].moves) t->SetLocalPosition(bones_[b].restPosition + position_[b]);
            t->SetLocalRotation(bones_[b].restRotation * rotation_[b]);
        }
}

}  // namespace engine
