/*
 * Binds a controller's clips to the bones below an object and, on each evaluation, turns the
 * layers' current states into local transforms. Bind must come first and with the same controller,
 * since Evaluate uses layer and state numbers to index what Bind built. Evaluate adds weighted
 * offsets from the resting pose into each layer's sums through AddState and AddClip, then blends
 * the layers from the bottom up and writes the result to the bones. Indices into bones_ tie all
 * these tables together, so the list may not change between two bindings.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Tests the object itself before its children and goes depth first, so with repeated names the
// first one met in child order wins.
Transform* FindBelow(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* child : t.children())
        if (Transform* found = FindBelow(*child, name)) return found;
    return nullptr;
}

// Climbs from the bone to the root, the root included, and stops there. With the mask "Spine", a
// hand below the spine is in, because the climb passes the spine.
bool InMask(const Transform& bone, const Transform& root, const std::vector<std::string>& mask) {
    if (mask.empty()) return true;
    for (const Transform* t = &bone; t; t = t == &root ? nullptr : t->parent())
        for (const auto& name : mask)
            if (t->gameObject().name() == name) return true;
    return false;
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // A quaternion and its negative are the same rotation. Flipping b when the two point apart
    // makes the blend take the shorter way round.
    const float sign = Quaternion::Dot(a, b) < 0.f ? -1.f : 1.f;
    return Quaternion::Normalize(Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                                            a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t));
}

// Compares bits rather than values: 0 and -0 differ, which costs just one more product, while a
// NaN matches itself, which == would deny.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

// Calls `f` with the index of every item in `runs` that no layer in `covered` poses.
template <class Runs, class F>
void EachActive(const Runs& runs, std::uint64_t covered, F&& f) {
    // A run stores just its end, so begin has to advance past skipped runs as well. With ends 3
    // and 5, covers 0 and 2, and covered 2, items 0 to 2 are visited and 3 and 4 are not.
    std::size_t begin = 0;
    for (const auto& run : runs) {
        if ((run.cover & covered) == 0)
            for (std::size_t i = begin; i < run.end; ++i) f(i);
        begin = run.end;
    }
}

}  // namespace

// Bones already bound are searched first, so a bone keyed by many clips has one entry. Its pose at
// the moment of binding is taken as its rest.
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
    layers_.clear();
}

void AnimatorPose::Bind(Transform& root, const AnimatorController* controller) {
    // Must run before the bones are looked up: the rest pose is read from the transforms, and
    // without this a pose left by the earlier controller would be taken for rest.
    Unbind();
    if (!controller) return;
    // Bones are found first, all of them, so that every layer's mask can be resolved against them.
    auto mapClip = [&](const AnimationClip* clip) {
        TrackBones map;
        if (clip)
            for (const auto& track : clip->boneTracks()) {
                // Unbound tracks are stored as -1 rather than left out, so a position in the map
                // is still the number of the track.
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
    // The bone list is complete from here on; the tables below are sized by it.
    const std::size_t n = bones_.size();
    const std::size_t layerCount = controller->layers().size();
    std::vector<std::vector<char>> inMask(layerCount, std::vector<char>(n, 0));
    for (std::size_t l = 0; l < layerCount; ++l)
        for (std::size_t b = 0; b < n; ++b) inMask[l][b] = InMask(*bones_[b].transform, root, controller->layers()[l].mask);
    // The layers above `l` whose masks take the bone too. Only the first 64 layers count: a bone of a
    // layer beyond is sampled below as well, and the layer above still sets it.
    auto coverOf = [&](std::size_t l, std::size_t b) {
        // With three layers of which only layer 2 also takes the hand, the hand's cover seen from
        // layer 0 is bit 2, the value 4.
        std::uint64_t cover = 0;
        for (std::size_t above = l + 1; above < layerCount && above < 64; ++above)
            if (inMask[above][b]) cover |= std::uint64_t{1} << above;
        return cover;
    };
    // Orders items by their cover into runs; every bone is posed on its own, so order among them is free.
    auto inRuns = [](auto& items, auto cover) {
        std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return cover(a) < cover(b); });
        std::vector<Run> runs;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::uint64_t c = cover(items[i]);
            // Neighbours with equal cover share a run: covers 0, 0, 4 become one run ending at 2
            // and one ending at 3.
            if (runs.empty() || runs.back().cover != c) runs.push_back({i + 1, c});
            else runs.back().end = i + 1;
        }
        return runs;
    };
    for (std::size_t l = 0; l < layerCount; ++l) {
        const auto& layer = controller->layers()[l];
        LayerSums& sums = layers_.emplace_back();
        for (std::size_t b = 0; b < n; ++b)
            if (inMask[l][b]) sums.bones.push_back(b);
        sums.runs = inRuns(sums.bones, [&](std::size_t b) { return coverOf(l, b); });
        sums.position.assign(n, Vector3::zero);
        // All zero, not the identity: weighted rotations are added up here, and an identity would
        // count as weight of its own.
        sums.rotation.assign(n, Quaternion(0.f, 0.f, 0.f, 0.f));
        sums.weight.assign(n, 0.f);
        auto& states = states_.emplace_back();
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const auto& state = layer.states[s];
            auto& bound = states.emplace_back();
            const bool tree = !state.blendTree.motions.empty();
            for (std::size_t m = 0; m < maps[l][s].size(); ++m) {
                const AnimationClip* clip = tree ? state.blendTree.motions[m].clip.get() : state.clip.get();
                auto& motion = bound.motions.emplace_back();
                motion.clip = clip;
                // Only tracks that become channels can clear this, so a clip whose moving bones
                // all lie outside the mask is still for this layer.
                motion.still = true;
                const TrackBones& map = maps[l][s][m];
                for (std::size_t k = 0; k < map.size(); ++k) {
                    if (map[k] < 0 || !inMask[l][static_cast<std::size_t>(map[k])]) continue;
                    const auto& track = clip->boneTracks()[k];
                    motion.channels.push_back({k, static_cast<std::size_t>(map[k]), !track.positionKeys.empty()});
                    motion.still = motion.still && track.positionKeys.size() <= 1 && track.rotationKeys.size() <= 1;
                }
                motion.runs = inRuns(motion.channels, [&](const Channel& c) { return coverOf(l, c.bone); });
            }
            if (tree) bound.weights.assign(state.blendTree.motions.size(), 0.f);
        }
    }
    position_.assign(n, Vector3::zero);
    rotation_.assign(n, Quaternion::identity);
}

// Adds one clip to the sums without normalising. The weight is also counted per bone, which lets
// Evaluate see how much of a bone no clip has claimed.
void AnimatorPose::AddClip(Motion& motion, LayerSums& sums, float t, float weight, std::uint64_t covered) {
    const auto& tracks = motion.clip->boneTracks();
    EachActive(motion.runs, covered, [&](std::size_t i) {
        Channel& c = motion.channels[i];
        if (c.track >= tracks.size()) return;
        const auto& track = tracks[c.track];
        Quaternion q = AnimationClip::SampleRotation(track, t, c.rotationKey);
        if (q.w < 0.f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);   // the identity's side, so sums do not cancel
        Quaternion& acc = sums.rotation[c.bone];
        acc = Quaternion(acc.x + q.x * weight, acc.y + q.y * weight, acc.z + q.z * weight, acc.w + q.w * weight);
        // A track without position keys adds a zero offset, which leaves the sum as it is.
        if (c.keysPosition) sums.position[c.bone] += AnimationClip::SamplePosition(track, t, c.positionKey) * weight;
        sums.weight[c.bone] += weight;
    });
}

void AnimatorPose::AddState(const AnimatorController::State& state, StateChannels& channels, LayerSums& sums,
                            float time, float weight, std::span<const float> floats, std::uint64_t covered) {
    if (weight <= 0.f) return;
    const auto& tree = state.blendTree;
    if (tree.motions.empty()) {
        if (state.clip && !channels.motions.empty() && channels.motions[0].clip) {
            Motion& motion = channels.motions[0];
            AddClip(motion, sums, motion.clip->WrapTime(time, motion.laps), weight, covered);
        }
        return;
    }
    // The tree's indices count all parameters, not just the floats, so the span needs a slot at
    // each parameter's index.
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
    // Motions of different lengths stay in step by sharing a fraction: a quarter of the way
    // through the state, a 1 second clip is sampled at 0.25 and a 0.8 second clip at 0.2. A state
    // of length 0 stays at the start.
    const float normalized = state.length > 0.f ? time / state.length : 0.f;
    for (std::size_t m = 0; m < tree.motions.size() && m < channels.motions.size(); ++m)
        if (Motion& motion = channels.motions[m]; channels.weights[m] > 0.f && motion.clip)
            AddClip(motion, sums, motion.clip->WrapTime(normalized * tree.motions[m].clip->length(), motion.laps),
                    weight * channels.weights[m], covered);
}

void AnimatorPose::Evaluate(const AnimatorController& controller, std::span<const LayerInput> layers,
                            std::span<const float> floats) {
    if (bones_.empty()) return;
    const std::size_t n = bones_.size();
    const std::size_t layerCount = std::min(layers.size(), layers_.size());
    // Start from no offset, so a bone that no layer poses this time is put back at rest.
    for (std::size_t b = 0; b < n; ++b) {
        position_[b] = Vector3::zero;
        rotation_[b] = Quaternion::identity;
    }
    // What a full-weight layer above poses, the layers below need not sample (a bit per layer).
    std::uint64_t full = 0;
    // Starts at 1 because nothing lies below layer 0. A layer that has entered no state poses
    // nothing and must not hide the ones beneath.
    for (std::size_t l = 1; l < layerCount && l < 64; ++l)
        if (layers[l].state >= 0 && layers[l].weight >= 1.f) full |= std::uint64_t{1} << l;
    for (std::size_t l = 0; l < layerCount; ++l) {
        const LayerInput& in = layers[l];
        // The bottom layer has nothing to blend over, so its own weight is ignored.
        const float layerWeight = l == 0 ? 1.f : in.weight;
        if (in.state < 0 || layerWeight <= 0.f) continue;
        LayerSums& sums = layers_[l];
        // Keeps only the bits above this layer: for layer 1 and full layers 1 and 2, bit 2
        // remains. The test avoids a shift by 64, which is undefined.
        const std::uint64_t covered = l + 1 < 64 ? full & (~std::uint64_t{0} << (l + 1)) : 0;
        // Clears only the bones about to be summed. Covered bones keep old values, which are not
        // read while they stay covered; when the cover changes, the comparison with sums.covered
        // forces a new sum.
        auto reset = [&] {
            EachActive(sums.runs, covered, [&](std::size_t i) {
                const std::size_t b = sums.bones[i];
                sums.position[b] = Vector3::zero;
                sums.rotation[b] = Quaternion(0.f, 0.f, 0.f, 0.f);
                sums.weight[b] = 0.f;
            });
        };
        const auto& states = controller.layers()[l].states;
        auto& bound = states_[l];
        const auto current = static_cast<std::size_t>(in.state);
        const bool fading = in.fromState >= 0 && in.fade < 1.f;
        if (Motion* motion = bound[current].motions.empty() ? nullptr : &bound[current].motions[0];
            !fading && states[current].blendTree.motions.empty() && states[current].clip && motion && motion->clip) {
            // One clip at full weight: sums taken at a time that samples alike are taken already.
            const float t = motion->clip->WrapTime(in.time, motion->laps);
            // A still clip gives the same offsets at any time, so a constant 0 keeps its sums
            // valid as time runs.
            const std::uint32_t time = motion->still ? 0u : std::bit_cast<std::uint32_t>(t);
            if (!sums.summed || sums.state != in.state || sums.time != time || sums.covered != covered) {
                reset();
                AddClip(*motion, sums, t, 1.f, covered);
                sums.summed = true;
                sums.state = in.state;
                sums.time = time;
                sums.covered = covered;
            }
        } else {
            // These sums may mix several clips, so a later frame with a single clip must not take
            // them for its own.
            sums.summed = false;
            reset();
            if (fading) {
                const auto from = static_cast<std::size_t>(in.fromState);
                AddState(states[from], bound[from], sums, in.fromTime, 1.f - in.fade, floats, covered);
            }
            // The two shares add up to 1: with a fade of 0.25 the old state counts 0.75 and this
            // one 0.25.
            AddState(states[current], bound[current], sums, in.time, fading ? in.fade : 1.f, floats, covered);
        }
        EachActive(sums.runs, covered, [&](std::size_t i) {
            const std::size_t b = sums.bones[i];
            // Weight that no clip claimed stays at rest.
            const float rest = Mathf::Max(0.f, 1.f - sums.weight[b]);
            const Quaternion& a = sums.rotation[b];
            const Quaternion sum(a.x, a.y, a.z, a.w + rest);
            // At full weight the layer replaces what lies beneath; below that it is mixed in,
            // which needs unit rotations on both sides.
            if (layerWeight >= 1.f) {
                position_[b] = sums.position[b];
                rotation_[b] = sum;   // normalised where it is blended again, or with the bone's rest rotation
            } else {
                position_[b] = Vector3::Lerp(position_[b], sums.position[b], layerWeight);
                rotation_[b] = Nlerp(Quaternion::Normalize(rotation_[b]), Quaternion::Normalize(sum), layerWeight);
            }
        });
    }
    for (std::size_t b = 0; b < n; ++b)
        if (Bone& bone = bones_[b]; Transform* t = bone.transform.get()) {
            const Quaternion& offset = rotation_[b];
            // The turned flag covers the first evaluation after binding, when there is no earlier
            // product to reuse.
            if (!bone.turned || !SameBits(offset, bone.lastOffset)) {
                bone.lastOffset = offset;
                bone.lastRotation = (bone.restRotation * offset).normalized();
                bone.turned = true;
            }
            // A bone whose position no clip keys gets its rotation only, so a local position set
            // by other code is left alone here.
            if (bone.moves) t->SetLocalPositionAndNormalizedRotation(bone.restPosition + position_[b], bone.lastRotation);
            else t->SetLocalNormalizedRotation(bone.lastRotation);
        }
}

}  // namespace engine
