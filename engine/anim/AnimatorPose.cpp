#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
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
        if (Transform* t = bone.transform.get()) t->SetLocalPositionAndRotation(bone.restPosition, bone.restRotation);
    bones_.clear();
    states_.clear();
    layerBones_.clear();
}

void AnimatorPose::Bind(Transform& root, const AnimatorController* controller) {
    Unbind();
    if (!controller) return;
    // Bones are found first, all of them, so that every layer's mask can be resolved against them.
    auto mapClip = [&](const AnimationClip* clip) {
        TrackBones map;
        if (clip)
            for (const auto& track : clip->boneTracks()) {
                map.push_back(BoneIndex(root, track.bone));
                if (map.back() >= 0 && !track.positionKeys.empty()) bones_[static_cast<std::size_t>(map.back())].moves = true;
            }
        return map;
    };
    std::vector<std::vector<std::vector<TrackBones>>> maps;   // [layer][state][motion]
    for (const auto& layer : controller->layers()) {
        auto& states = maps.emplace_back();
        for (const auto& state : layer.states) {
            auto& motions = states.emplace_back();
            if (!state.blendTree.motions.empty())
                for (const auto& motion : state.blendTree.motions) motions.push_back(mapClip(motion.clip.get()));
            else
                motions.push_back(mapClip(state.clip.get()));
        }
    }
    const std::size_t n = bones_.size();
    for (std::size_t l = 0; l < controller->layers().size(); ++l) {
        const auto& layer = controller->layers()[l];
        std::vector<char> inMask(n, 0);
        auto& bones = layerBones_.emplace_back();
        for (std::size_t b = 0; b < n; ++b)
            if (InMask(*bones_[b].transform, root, layer.mask)) {
                inMask[b] = 1;
                bones.push_back(b);
            }
        auto& states = states_.emplace_back();
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const auto& state = layer.states[s];
            auto& bound = states.emplace_back();
            const bool tree = !state.blendTree.motions.empty();
            for (std::size_t m = 0; m < maps[l][s].size(); ++m) {
                const AnimationClip* clip = tree ? state.blendTree.motions[m].clip.get() : state.clip.get();
                auto& motion = bound.motions.emplace_back();
                motion.clip = clip;
                const TrackBones& map = maps[l][s][m];
                for (std::size_t k = 0; k < map.size(); ++k) {
                    if (map[k] < 0 || !inMask[static_cast<std::size_t>(map[k])]) continue;
                    motion.channels.push_back(
                        {k, static_cast<std::size_t>(map[k]), !clip->boneTracks()[k].positionKeys.empty()});
                }
            }
            if (tree) bound.weights.assign(state.blendTree.motions.size(), 0.f);
        }
    }
    position_.assign(n, Vector3::zero);
    accPosition_.assign(n, Vector3::zero);
    rotation_.assign(n, Quaternion::identity);
    accRotation_.assign(n, Quaternion::identity);
    accWeight_.assign(n, 0.f);
    topLayer_.assign(n, 0);
}

void AnimatorPose::AddClip(Motion& motion, std::size_t layer, float time, float weight) {
    const AnimationClip& clip = *motion.clip;
    const float t = clip.WrapTime(time, motion.laps);
    const auto& tracks = clip.boneTracks();
    for (Channel& c : motion.channels) {
        // A layer above at full weight poses this bone: sampling it here would be thrown away.
        if (topLayer_[c.bone] > layer || c.track >= tracks.size()) continue;
        const auto& track = tracks[c.track];
        Quaternion q = AnimationClip::SampleRotation(track, t, c.rotationKey);
        if (q.w < 0.f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);   // the identity's side, so sums do not cancel
        Quaternion& acc = accRotation_[c.bone];
        acc = Quaternion(acc.x + q.x * weight, acc.y + q.y * weight, acc.z + q.z * weight, acc.w + q.w * weight);
        // A track without position keys adds a zero offset, which leaves the sum as it is.
        if (c.keysPosition) accPosition_[c.bone] += AnimationClip::SamplePosition(track, t, c.positionKey) * weight;
        accWeight_[c.bone] += weight;
    }
}

void AnimatorPose::AddState(const AnimatorController::State& state, StateChannels& channels, std::size_t layer,
                            float time, float weight, std::span<const float> floats) {
    if (weight <= 0.f) return;
    const auto& tree = state.blendTree;
    if (tree.motions.empty()) {
        if (state.clip && !channels.motions.empty()) AddClip(channels.motions[0], layer, time, weight);
        return;
    }
    const float x = floats[static_cast<std::size_t>(tree.parameterX)];
    const float y = floats[static_cast<std::size_t>(tree.parameterY)];
    // The weights depend on the two parameters alone; they often hold still between frames.
    if (!channels.weighed || std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(channels.weightsX) ||
        std::bit_cast<std::uint32_t>(y) != std::bit_cast<std::uint32_t>(channels.weightsY)) {
        tree.Weights(Vector2(x, y), channels.weights);
        channels.weightsX = x;
        channels.weightsY = y;
        channels.weighed = true;
    }
    const float normalized = state.length > 0.f ? time / state.length : 0.f;
    for (std::size_t m = 0; m < tree.motions.size() && m < channels.motions.size(); ++m)
        if (channels.weights[m] > 0.f && channels.motions[m].clip)
            AddClip(channels.motions[m], layer, normalized * tree.motions[m].clip->length(), weight * channels.weights[m]);
}

void AnimatorPose::Evaluate(const AnimatorController& controller, std::span<const LayerInput> layers,
                            std::span<const float> floats) {
    if (bones_.empty()) return;
    const std::size_t n = bones_.size();
    const std::size_t layerCount = std::min(layers.size(), states_.size());
    for (std::size_t b = 0; b < n; ++b) {
        position_[b] = Vector3::zero;
        rotation_[b] = Quaternion::identity;
        topLayer_[b] = 0;
    }
    // What a full-weight layer above poses, the layers below need not sample.
    for (std::size_t l = 1; l < layerCount; ++l)
        if (layers[l].state >= 0 && layers[l].weight >= 1.f)
            for (const std::size_t b : layerBones_[l]) topLayer_[b] = l;
    for (std::size_t l = 0; l < layerCount; ++l) {
        const LayerInput& in = layers[l];
        const float layerWeight = l == 0 ? 1.f : in.weight;
        if (in.state < 0 || layerWeight <= 0.f) continue;
        const auto& bones = layerBones_[l];
        for (const std::size_t b : bones) {
            accPosition_[b] = Vector3::zero;
            accRotation_[b] = Quaternion(0.f, 0.f, 0.f, 0.f);
            accWeight_[b] = 0.f;
        }
        const auto& states = controller.layers()[l].states;
        auto& bound = states_[l];
        const bool fading = in.fromState >= 0 && in.fade < 1.f;
        if (fading) {
            const auto from = static_cast<std::size_t>(in.fromState);
            AddState(states[from], bound[from], l, in.fromTime, 1.f - in.fade, floats);
        }
        const auto current = static_cast<std::size_t>(in.state);
        AddState(states[current], bound[current], l, in.time, fading ? in.fade : 1.f, floats);
        for (const std::size_t b : bones) {
            if (topLayer_[b] > l) continue;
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
        if (Bone& bone = bones_[b]; Transform* t = bone.transform.get()) {
            const Quaternion& offset = rotation_[b];
            if (!bone.turned || !SameBits(offset, bone.lastOffset)) {
                bone.lastOffset = offset;
                bone.lastRotation = bone.restRotation * offset;
                bone.turned = true;
            }
            if (bone.moves) t->SetLocalPositionAndRotation(bone.restPosition + position_[b], bone.lastRotation);
            else t->SetLocalRotation(bone.lastRotation);
        }
}

}  // namespace engine
