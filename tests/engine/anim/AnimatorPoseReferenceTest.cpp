/*
 * Checks the animator's pose evaluation against a slow, stateless calculation of the same frame.
 * The fixture builds a small skeleton, binds one pose object to it and feeds that object sequences
 * of layer states, so whatever it carries from one frame to the next is put to the test. After
 * each evaluation the local and world transforms of the bones must equal the reference exactly,
 * not within a tolerance, which means both sides have to do their float arithmetic in the same
 * order. Further tests cover the return to rest, blend-tree weights and clip time wrapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

// The pose of one bone as the controller's description defines it, computed the long way for every
// frame on its own: tracks found by bone name, keys searched from the start, blend-tree weights
// computed afresh, a zero offset added for tracks without position keys.
struct Reference {
    const AnimatorController& controller;

    // A null clip and a clip without the bone both give nullptr, so callers need one check. The
    // first track with the name wins.
    static const AnimationClip::BoneTrack* TrackOf(const AnimationClip* clip, const std::string& bone) {
        if (clip)
            for (const auto& track : clip->boneTracks())
                if (track.bone == bone) return &track;
        return nullptr;
    }

    // Walks from the bone up to and including the root, and accepts it if any name on the way is
    // in the mask. With a mask of Spine, LeftHand passes by way of Chest and Spine, while Hips
    // fails. An empty mask lets every bone through.
    static bool InMask(const Transform& bone, const Transform& root, const std::vector<std::string>& mask) {
        if (mask.empty()) return true;
        for (const Transform* t = &bone; t; t = t == &root ? nullptr : t->parent())
            for (const auto& name : mask)
                if (t->gameObject().name() == name) return true;
        return false;
    }

    // Whether some clip of the controller has a track for the bone (`positioned`: with position keys).
    bool Keyed(const std::string& bone, bool positioned) const {
        for (const auto& layer : controller.layers())
            for (const auto& state : layer.states) {
                // Both sources of a state count, its own clip and its blend-tree motions. A null
                // clip may enter the list because TrackOf accepts it.
                std::vector<const AnimationClip*> clips{state.clip.get()};
                for (const auto& m : state.blendTree.motions) clips.push_back(m.clip.get());
                for (const AnimationClip* clip : clips)
                    if (const auto* track = TrackOf(clip, bone); track && (!positioned || !track->positionKeys.empty()))
                        return true;
            }
        return false;
    }

    // Running weighted total for one layer. The rotation starts at four zeros rather than
    // identity, since identity would already count as a contribution of weight 1. The weight
    // records how much of the layer had a track for the bone.
    struct Sum {
        Vector3 position;
        Quaternion rotation{0.f, 0.f, 0.f, 0.f};
        float weight = 0.f;
    };

    static void AddClip(const AnimationClip* clip, const std::string& bone, float time, float weight, Sum& sum) {
        const auto* track = TrackOf(clip, bone);
        // Without a track nothing is added, not even the weight, so the missing share is later
        // filled with the rest pose in Pose.
        if (!track) return;
        const float t = clip->WrapTime(time);
        Quaternion q = AnimationClip::SampleRotation(*track, t);
        // q and -q are the same turn, but adding them would cancel out. Flipping to w of zero or
        // more puts the samples on one side before they are summed.
        if (q.w < 0.f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        Quaternion& a = sum.rotation;
        a = Quaternion(a.x + q.x * weight, a.y + q.y * weight, a.z + q.z * weight, a.w + q.w * weight);
        sum.position += AnimationClip::SamplePosition(*track, t) * weight;
        sum.weight += weight;
    }

    static void AddState(const AnimatorController::State& state, const std::string& bone, float time, float weight,
                         const std::vector<float>& floats, Sum& sum) {
        if (weight <= 0.f) return;
        const auto& tree = state.blendTree;
        // A state without motions plays its own clip; with motions, that clip is left out of the
        // sum.
        if (tree.motions.empty()) {
            AddClip(state.clip.get(), bone, time, weight, sum);
            return;
        }
        // These weights come from the tree itself, so an error in them would not show up here. The
        // blend-tree test further down checks them against PlainWeights.
        std::vector<float> weights;
        tree.Weights(Vector2(floats[static_cast<std::size_t>(tree.parameterX)], floats[static_cast<std::size_t>(tree.parameterY)]),
                     weights);
        // Motions of different lengths are kept in step by playing the same fraction of each. At
        // 0.2 s into a state of length 0.8 the fraction is 0.25, so a clip of 1.2 s is sampled at
        // 0.3 s. A state of zero length stays at the start, and fractions above 1 are wrapped in
        // AddClip.
        const float normalized = state.length > 0.f ? time / state.length : 0.f;
        for (std::size_t m = 0; m < tree.motions.size(); ++m)
            if (weights[m] > 0.f)
                AddClip(tree.motions[m].clip.get(), bone, normalized * tree.motions[m].clip->length(), weight * weights[m], sum);
    }

    // Flips b when the dot product is negative so the blend takes the shorter way round, then
    // normalises, because a straight mix of two unit quaternions is shorter than one.
    static Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
        const float sign = Quaternion::Dot(a, b) < 0.f ? -1.f : 1.f;
        return Quaternion::Normalize(Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                                                a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t));
    }

    // The offsets from rest of `bone` for one frame.
    void Pose(const Transform& bone, const Transform& root, std::span<const AnimatorPose::LayerInput> in,
              const std::vector<float>& floats, Vector3& position, Quaternion& rotation) const {
        const std::string& name = bone.gameObject().name();
        position = Vector3::zero;
        rotation = Quaternion::identity;
        const auto& layers = controller.layers();
        for (std::size_t l = 0; l < layers.size(); ++l) {
            // The base layer counts in full whatever weight its input carries.
            const float layerWeight = l == 0 ? 1.f : in[l].weight;
            if (in[l].state < 0 || layerWeight <= 0.f || !InMask(bone, root, layers[l].mask)) continue;
            // A layer above at full weight overwrites both outputs for this bone, so skipping the
            // covered layer leaves the result unchanged.
            bool coveredAbove = false;
            for (std::size_t above = l + 1; above < layers.size(); ++above)
                coveredAbove = coveredAbove ||
                               (in[above].state >= 0 && in[above].weight >= 1.f && InMask(bone, root, layers[above].mask));
            if (coveredAbove) continue;
            Sum sum;
            const auto& states = layers[l].states;
            // A fade needs a state to come from and a value below 1. Otherwise the current state
            // gets the full weight, even if fade is 0.
            const bool fading = in[l].fromState >= 0 && in[l].fade < 1.f;
            // The state being left takes the remainder: at a fade of 0.33 it weighs 0.67. It is
            // added first, and that order matters because float sums are compared exactly.
            if (fading)
                AddState(states[static_cast<std::size_t>(in[l].fromState)], name, in[l].fromTime, 1.f - in[l].fade, floats, sum);
            AddState(states[static_cast<std::size_t>(in[l].state)], name, in[l].time, fading ? in[l].fade : 1.f, floats, sum);
            // The share no track covered goes to rest. If a fade of 0.4 leads into a clip without
            // this bone, the sum weighs 0.6 and 0.4 is added to w, the one non-zero part of
            // identity. Position needs no such step, as its rest offset is zero.
            const float rest = Mathf::Max(0.f, 1.f - sum.weight);
            const Quaternion total(sum.rotation.x, sum.rotation.y, sum.rotation.z, sum.rotation.w + rest);
            if (layerWeight >= 1.f) {
                position = sum.position;
                // Left unnormalised: either the next partial layer normalises it before blending,
                // or ExpectPoseOfFrame does so after multiplying by the rest rotation.
                rotation = total;
            } else {
                // A partial layer moves the result of the layers below towards its own, so layers
                // must be visited from the base upwards.
                position = Vector3::Lerp(position, sum.position, layerWeight);
                rotation = Nlerp(Quaternion::Normalize(rotation), Quaternion::Normalize(total), layerWeight);
            }
        }
    }
};

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Composed from the root down, with the same products the transform documents.
WorldPose ChainPose(const Transform& t) {
    // The recursion ends at a transform without a parent, where local and world pose are the same.
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const WorldPose p = ChainPose(*t.parent());
    const Vector3 s = t.localScale(), lp = t.localPosition();
    // The parent's scale is applied to the child's position before the parent's rotation. With the
    // figure's scale of 1.25 in y, the hips at 0.95 stand 1.1875 above the root. Scales multiply
    // axis by axis.
    return {p.position + p.rotation * Vector3(p.scale.x * lp.x, p.scale.y * lp.y, p.scale.z * lp.z),
            p.rotation * t.localRotation(), Vector3(p.scale.x * s.x, p.scale.y * s.y, p.scale.z * s.z)};
}

// Exact equality, so a different order of operations in either calculation can fail here. Zero and
// minus zero still count as equal, while a NaN fails.
void ExpectSame(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}
void ExpectSame(const Quaternion& a, const Quaternion& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
    EXPECT_EQ(a.w, b.w) << what;
}

// A figure with the game's bone names under the game's rifle controller: a nine-motion blend tree
// on the base layer, an upper-body layer masked to the spine and what hangs below it.
class PoseAgainstReference : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("TORVEX_ASSETS");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // controller. The root folder has to be set before the load below.
        ASSERT_TRUE(assets) << "ctest sets TORVEX_ASSETS to the game's assets folder";
        Resources::SetRoot(assets);
        controller = Resources::Load<AnimatorController>("AnimatorControllers/Rifle");
        root = &GameObject::Create("Figure").transform();
        // The scale differs on each axis, so mixing up two axes changes the world positions and
        // scales.
        root->SetLocalScale(Vector3(1.f, 1.25f, 0.9f));
        Transform& hips = Bone("Hips", *root, {0.f, 0.95f, 0.f}, {3.f, 10.f, 0.f});
        Transform& spine = Bone("Spine", hips, {0.f, 0.08f, 0.f}, {-4.f, 0.f, 1.f});
        Transform& chest = Bone("Chest", spine, {0.f, 0.2f, 0.f}, {0.f, 2.f, 0.f});
        Bone("Head", Bone("Neck", chest, {0.f, 0.3f, 0.f}, {5.f, 0.f, 0.f}), {0.f, 0.07f, 0.f}, {});
        for (const char* side : {"Left", "Right"}) {
            // Mirrors the limbs: the left upper arm sits at x = -0.24 and the right one at 0.24.
            const float x = std::string(side) == "Left" ? -1.f : 1.f;
            Transform& upperArm = Bone(std::string(side) + "UpperArm", chest, {x * 0.24f, 0.26f, 0.f}, {0.f, 0.f, x * 8.f});
            Bone(std::string(side) + "Hand", Bone(std::string(side) + "LowerArm", upperArm, {0.f, -0.28f, 0.f}, {-20.f, 0.f, 0.f}),
                 {0.f, -0.26f, 0.f}, {});
            Transform& upperLeg = Bone(std::string(side) + "UpperLeg", hips, {x * 0.1f, -0.02f, 0.f}, {0.f, x * 3.f, 0.f});
            Bone(std::string(side) + "LowerLeg", upperLeg, {0.f, -0.44f, 0.f}, {2.f, 0.f, 0.f});
        }
        pose.Bind(*root, controller.get());
        // Read back from the transforms before the first Evaluate, in the order of bones, so
        // rest[b] belongs to bones[b].
        for (const Transform* b : bones) rest.push_back({b->localPosition(), b->localRotation()});
        // One slot per controller parameter, in the controller's order, because Float uses the
        // parameter's index to find its slot.
        floats.assign(controller->parameters().size(), 0.f);
    }

    // Creates a bone under its parent and registers it. The parent must exist first, so bones
    // lists parents before their children. The root is not registered and therefore not compared
    // itself.
    Transform& Bone(const std::string& name, Transform& parent, const Vector3& position, const Vector3& euler) {
        Transform& t = GameObject::Create(name, &parent).transform();
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        bones.push_back(&t);
        return t;
    }
    int State(std::size_t layer, const std::string& name) const {
        const auto& states = controller->layers()[layer].states;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        // An unknown name fails the test but still returns a usable index, so the remaining checks
        // can run.
        ADD_FAILURE() << "no state " << name;
        return 0;
    }
    // Returns the slot itself, so assigning to the result sets the parameter for the next
    // Evaluate. The name must be one the controller has, as the index is used unchecked.
    float& Float(const std::string& name) {
        return floats[static_cast<std::size_t>(controller->FindParameter(Animator::StringToHash(name)))];
    }

    // Every bone's local and world pose against the reference's for the frame `in` describes.
    void ExpectPoseOfFrame(std::span<const AnimatorPose::LayerInput> in, const std::string& frame) {
        const Reference reference{*controller};
        for (std::size_t b = 0; b < bones.size(); ++b) {
            const Transform& bone = *bones[b];
            const std::string what = frame + ", " + bone.gameObject().name();
            Vector3 offset;
            Quaternion turn;
            reference.Pose(bone, *root, in, floats, offset, turn);
            const std::string& name = bone.gameObject().name();
            // A bone without position keys in any clip must keep its rest position untouched, and
            // one without any track its rest rotation. Keyed bones get the offset added, or the
            // turn multiplied on the right of the rest rotation and then normalised.
            const Vector3 position = reference.Keyed(name, true) ? rest[b].position + offset : rest[b].position;
            const Quaternion rotation = reference.Keyed(name, false) ? (rest[b].rotation * turn).normalized() : rest[b].rotation;
            ExpectSame(bone.localPosition(), position, what + " local position");
            ExpectSame(bone.localRotation(), rotation, what + " local rotation");
            // Built from the bone's present local values, so a world pose still cached from before
            // the move shows up as a difference.
            const WorldPose world = ChainPose(bone);
            ExpectSame(bone.position(), world.position, what + " position");
            ExpectSame(bone.rotation(), world.rotation, what + " rotation");
            ExpectSame(bone.lossyScale(), world.scale, what + " scale");
        }
    }

    torvex::test::ClientHarness clients{1};
    AssetRef<AnimatorController> controller;
    Transform* root = nullptr;
    std::vector<Transform*> bones;
    struct Rest {
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Rest> rest;
    std::vector<float> floats;
    AnimatorPose pose;
};

TEST_F(PoseAgainstReference, EveryFrameOfASequenceEqualsTheFrameComputedAlone) {
    struct Frame {
        const char* base;
        float time;
        const char* baseFrom;   // nullptr: no cross-fade
        float fromTime, fade;
        const char* upper;      // nullptr: the layer has entered no state yet
        float upperTime;
        const char* upperFrom;
        float upperFromTime, upperFade, upperWeight;
        float speedX, speedZ;
    };
    // The rows run in order on one pose object, so each starts from what the row before left
    // behind. Moving or reordering a row changes which transition is tested.
    const Frame frames[] = {
        {"Locomotion", 0.f, nullptr, 0.f, 1.f, nullptr, 0.f, nullptr, 0.f, 1.f, 1.f, 0.f, 0.f},
        {"Locomotion", 0.1f, nullptr, 0.f, 1.f, "Aim", 0.1f, nullptr, 0.f, 1.f, 1.f, 0.f, 1.f},
        {"Locomotion", 0.2f, nullptr, 0.f, 1.f, "Aim", 0.2f, nullptr, 0.f, 1.f, 1.f, 0.f, 1.f},   // speeds held
        {"Locomotion", 0.95f, nullptr, 0.f, 1.f, "Aim", 0.95f, nullptr, 0.f, 1.f, 1.f, 1.3f, 3.1f},   // past a loop
        {"Locomotion", 0.3f, nullptr, 0.f, 1.f, "Shoot", 0.05f, "Aim", 1.f, 0.4f, 1.f, -4.f, -0.5f},   // back in time
        {"Jump", 0.05f, "Locomotion", 1.f, 0.33f, "Aim", 0.f, "Shoot", 0.2f, 0.5f, 1.f, -4.f, -0.5f},
        {"Fall", 0.4f, "Jump", 0.6f, 0.9f, "Shoot", 0.07f, nullptr, 0.f, 1.f, 0.5f, 0.f, 0.f},   // half-weight upper layer
        {"Fall", 0.45f, nullptr, 0.f, 1.f, "Reload", 0.3f, nullptr, 0.f, 1.f, 0.f, 2.f, 0.f},      // upper layer off
        {"Climb", 0.2f, "Fall", 0.5f, 0.5f, "ReloadDone", 0.05f, "Reload", 1.9f, 0.6f, 1.f, 2.f, 0.f},
        {"Locomotion", 2.5f, "Climb", 0.35f, 0.2f, "Throw", 0.3f, nullptr, 0.f, 1.f, 0.75f, 9.f, 9.f},   // beyond every band
        {"Death", 5.f, nullptr, 0.f, 1.f, "Aim", 0.5f, nullptr, 0.f, 1.f, 1.f, 9.f, 9.f},   // held at its end
        {"Death", 5.1f, nullptr, 0.f, 1.f, "Aim", 0.6f, nullptr, 0.f, 1.f, 0.5f, 9.f, 9.f},   // still held, the aim eased
        {"Death", 5.2f, nullptr, 0.f, 1.f, "Aim", 0.7f, nullptr, 0.f, 1.f, 1.f, 9.f, 9.f},
        {"Locomotion", 0.1f, nullptr, 0.f, 1.f, "Aim", 0.1f, nullptr, 0.f, 1.f, 1.f, 0.f, 1.f},   // speeds back
        {"Locomotion", 0.1f, nullptr, 0.f, 1.f, "Aim", 0.1f, nullptr, 0.f, 1.f, 1.f, 0.f, 1.f},   // nothing changed
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        const Frame& fr = frames[f];
        // Indexed by layer, both here and in Reference::Pose, so the controller may have no more
        // layers than this array has entries.
        AnimatorPose::LayerInput in[2];
        // A state of -1 stands for none: no fade source here, or a layer that has not been entered
        // below.
        in[0] = {State(0, fr.base), fr.time, fr.baseFrom ? State(0, fr.baseFrom) : -1, fr.fromTime, fr.fade, 1.f};
        in[1] = {fr.upper ? State(1, fr.upper) : -1, fr.upperTime, fr.upperFrom ? State(1, fr.upperFrom) : -1,
                 fr.upperFromTime, fr.upperFade, fr.upperWeight};
        Float("SpeedX") = fr.speedX;
        Float("SpeedZ") = fr.speedZ;
        // The root moves between frames, to (2, 0, -1) at frame 4 for example, so world positions
        // change even where the local pose is held.
        root->SetLocalPosition(Vector3(0.5f * static_cast<float>(f), 0.f, -0.25f * static_cast<float>(f)));
        for (const Transform* b : bones) b->position();   // world poses cached before the bones move
        pose.Evaluate(*controller, in, floats);
        ExpectPoseOfFrame(in, "frame " + std::to_string(f));
    }
}

TEST_F(PoseAgainstReference, ASeededRunOfHeldAndChangingStatesEqualsEveryFrameComputedAlone) {
    // Long holds (an aim, a clip held at its end, speeds that settle) between changes of state, fade,
    // layer weight and time, with bones moved by other code between frames as an aim does.
    std::mt19937 random(20261230);
    // n must be above zero, since n - 1 is unsigned and would wrap round. The fixed seed makes a
    // failing frame come back at the same number.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto chance = [&](float p) { return std::uniform_real_distribution<float>(0.f, 1.f)(random) < p; };
    auto number = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const Reference reference{*controller};
    // Only bones with a track may be disturbed below. Evaluate is expected to overwrite those,
    // whereas one without a track would keep the foreign rotation and differ from rest.
    std::vector<Transform*> keyed;
    for (Transform* b : bones)
        if (reference.Keyed(b->gameObject().name(), false)) keyed.push_back(b);
    // Full weight fills three of the six places, so it comes up in half the draws. 0.999 lies just
    // below full and takes the blending path.
    const float layerWeights[] = {1.f, 1.f, 1.f, 0.5f, 0.f, 0.999f};
    AnimatorPose::LayerInput in[2] = {{State(0, "Locomotion"), 0.f, -1, 0.f, 1.f, 1.f}, {State(1, "Aim"), 0.f, -1, 0.f, 1.f, 1.f}};
    for (int f = 0; f < 900; ++f) {
        for (std::size_t l = 0; l < 2; ++l) {
            AnimatorPose::LayerInput& layer = in[l];
            layer.time += 1.f / 60.f;
            layer.fromTime += 1.f / 60.f;
            // A fade lasts eight frames, 8 times 0.125 being 1. The source state stays set
            // afterwards but no longer counts, as a fade of 1 ends the blend.
            if (layer.fromState >= 0) layer.fade = std::min(1.f, layer.fade + 0.125f);
            if (chance(0.02f)) {   // a transition, with or without a cross-fade
                layer.fromState = layer.state >= 0 && chance(0.6f) ? layer.state : -1;
                // The old state goes on fading from the time it had reached, so this copy must
                // come before the new state's time is set. The same holds for fromState and state.
                layer.fromTime = layer.time;
                layer.fade = 0.f;
                layer.state = static_cast<int>(pick(controller->layers()[l].states.size()));
                layer.time = chance(0.3f) ? number(0.f, 6.f) : 0.f;
            }
            if (chance(0.01f)) layer.time = number(0.f, 30.f);
        }
        if (chance(0.02f)) in[1].weight = layerWeights[pick(std::size(layerWeights))];
        // Empties the upper layer until a later transition gives it a state again. That transition
        // then has no source to fade from.
        if (chance(0.005f)) in[1].state = -1;
        if (chance(0.2f)) {
            Float("SpeedX") = chance(0.3f) ? 0.f : number(-3.f, 3.f);
            Float("SpeedZ") = chance(0.3f) ? 0.f : number(-3.f, 3.f);
        }
        if (chance(0.1f))
            keyed[pick(keyed.size())]->SetLocalRotation(Quaternion::Euler(Vector3(number(-40.f, 40.f), number(-40.f, 40.f), 0.f)));
        if (chance(0.05f)) root->SetLocalPosition(Vector3(number(-5.f, 5.f), 0.f, number(-5.f, 5.f)));
        // Reading the positions makes the transforms work out their world poses before Evaluate
        // moves the bones.
        for (const Transform* b : bones) b->position();
        pose.Evaluate(*controller, in, floats);
        ExpectPoseOfFrame(in, "frame " + std::to_string(f));
        // Stops at the first bad frame, because the same pose object carries on and later frames
        // could repeat the failure.
        if (HasFailure()) return;
    }
}

TEST_F(PoseAgainstReference, UnbindingPutsEveryBoneBackAtRest) {
    AnimatorPose::LayerInput in[2] = {{State(0, "Locomotion"), 0.3f, -1, 0.f, 1.f, 1.f}, {State(1, "Aim"), 0.3f, -1, 0.f, 1.f, 1.f}};
    Float("SpeedZ") = 4.f;
    pose.Evaluate(*controller, in, floats);
    pose.Unbind();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        ExpectSame(bones[b]->localPosition(), rest[b].position, bones[b]->gameObject().name());
        // The rotation must equal the normalised rest rotation exactly, including for bones
        // without a track.
        ExpectSame(bones[b]->localRotation(), rest[b].rotation.normalized(), bones[b]->gameObject().name());
    }
}

// The bands computed the long way, each edge from the two positions, for the tree weights to match.
std::vector<float> PlainWeights(const AnimatorController::BlendTree& tree, Vector2 at) {
    const std::size_t n = tree.motions.size();
    std::vector<float> out(n, 0.f);
    float total = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = tree.motions[i].position;
        float weight = 1.f;
        // The weight can only go down, so the search stops once it reaches zero.
        for (std::size_t j = 0; j < n && weight > 0.f; ++j) {
            if (j == i) continue;
            const Vector2 pj = tree.motions[j].position;
            const float lengthSq = (pj.x - pi.x) * (pj.x - pi.x) + (pj.y - pi.y) * (pj.y - pi.y);
            // Two motions at one place have no direction between them, and dividing by this length
            // would be a division by zero. Both then keep equal weights.
            if (lengthSq <= 0.f) continue;
            // Falls from 1 at motion i to 0 at motion j along the line between them, and the
            // lowest value over the neighbours counts. With i at (0, 0) and j at (0, 2), the point
            // (0, 0.5) gives 1 - 1/4 = 0.75.
            weight = Mathf::Min(weight, 1.f - ((at.x - pi.x) * (pj.x - pi.x) + (at.y - pi.y) * (pj.y - pi.y)) / lengthSq);
        }
        out[i] = Mathf::Max(weight, 0.f);
        total += out[i];
    }
    if (total > 0.f) {
        for (float& w : out) w /= total;
        return out;
    }
    // Reached when no motion has a positive weight: the nearest one takes everything. A tie goes
    // to the first, and so does the case where every squared distance overflows to infinity.
    // Without motions the result is empty.
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = at.x - tree.motions[i].position.x, dy = at.y - tree.motions[i].position.y;
        if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = i;
    }
    if (n > 0) out[nearest] = 1.f;
    return out;
}

TEST_F(PoseAgainstReference, BlendTreeWeightsEqualTheBandsComputedFromThePositions) {
    const AnimatorController::BlendTree& read = controller->layers()[0].states[static_cast<std::size_t>(State(0, "Locomotion"))].blendTree;
    AnimatorController::BlendTree twins = read;   // two motions at one place: no band between them
    twins.motions.push_back(twins.motions[3]);
    // Run again after the motion was added, in contrast to the copy below, which loses a motion
    // and is used without it.
    twins.Prepare();
    AnimatorController::BlendTree unprepared = read;
    unprepared.motions.pop_back();   // its edges are those of the tree it was copied from
    const Vector2 points[] = {{0.f, 0.f}, {0.f, 2.f}, {0.f, 1.f},   {1.3f, 3.1f}, {-4.f, -0.5f}, {-2.f, 0.f},
                              {9.f, 9.f}, {-7.f, 0.f}, {0.3f, -4.9f}, {1e-7f, 5.f}, {2.5f, 2.5f}, {-1e30f, 3.f}};
    std::vector<Vector2> at(std::begin(points), std::end(points));
    std::mt19937 random(7);   // and a spread of points around and beyond the motions
    std::uniform_real_distribution<float> coordinate(-7.f, 7.f);
    for (int i = 0; i < 300; ++i) at.push_back({coordinate(random), coordinate(random)});
    using Tree = const AnimatorController::BlendTree*;
    for (const Tree tree : {Tree(&read), Tree(&twins), Tree(&unprepared)})
        for (const Vector2 point : at) {
            std::vector<float> weights;
            tree->Weights(point, weights);
            const std::vector<float> plain = PlainWeights(*tree, point);
            // Must be fatal, since the loop below indexes weights by the size of plain.
            ASSERT_EQ(weights.size(), plain.size());
            for (std::size_t m = 0; m < plain.size(); ++m)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(weights[m]), std::bit_cast<std::uint32_t>(plain[m]))
                    << "motion " << m << " of " << plain.size() << " at " << point.x << ", " << point.y;
        }
}

TEST(AnimationClipTime, WrapsWithALapHintExactlyAsWithout) {
    torvex::test::ClientHarness clients{1};
    const auto clip = AnimationClip::Create(0.8f, true);
    // Kept across the calls, so each one starts from the lap count left by the time before.
    std::uint32_t laps = 0;
    // Frames forward over many laps, then jumps back and far ahead: the hint is wrong after each jump.
    std::vector<float> times;
    // 400 steps of 1/60 s end at 6.65 s, a little over eight laps of 0.8 s.
    for (int i = 0; i < 400; ++i) times.push_back(static_cast<float>(i) * (1.f / 60.f));
    // Exact lap ends, zero, a negative time and values far beyond the run, where a stale lap count
    // is furthest off.
    for (const float t : {0.8f, 1.6f, 0.1f, 0.f, -1.f, 12345.678f, 12345.7f, 3.f, 1e9f, 2.4000001f})
        times.push_back(t);
    for (const float t : times) {
        const float plain = clip->WrapTime(t);
        const float hinted = clip->WrapTime(t, laps);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(hinted), std::bit_cast<std::uint32_t>(plain)) << "at " << t;
    }
}

}  // namespace
