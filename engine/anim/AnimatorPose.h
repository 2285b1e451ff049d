#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

// The bones an Animator poses and the arithmetic of posing them: every clip of the controller is
// matched once, when the controller is taken, to the bones of that name below the animator's object;
// each frame the layers' states are sampled into per-bone offsets from the resting pose, blended by
// cross-fade, blend tree and layer weight, and written to the bones. No allocation per frame.
class AnimatorPose {
public:
    // What the animator's state machine says about one layer this frame.
    struct LayerInput {
        int state = -1;       // -1: nothing entered yet
        float time = 0.f;     // seconds in the state
        int fromState = -1;   // the state faded out of, -1: none
        float fromTime = 0.f;
        float fade = 1.f;     // 0..1 of the cross-fade done
        float weight = 1.f;
    };

    // Puts the bones of an earlier binding back at rest and binds `controller`'s bones below `root`.
    void Bind(Transform& root, const AnimatorController* controller);
    // Puts every bound bone back at rest and forgets them.
    void Unbind();
    int boneCount() const { return static_cast<int>(bones_.size()); }

    void Evaluate(const AnimatorController& controller, std::span<const LayerInput> layers, std::span<const float> floats);

private:
    struct Bone {
        Handle<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        bool moves = false;   // some clip keys its position
        // The offset last set and the normalised rotation it gave: many bones hold still for frames (an
        // aim held, a bone no state of this frame keys), and the product is not worth taking again.
        Quaternion lastOffset{0.f, 0.f, 0.f, 0.f};
        Quaternion lastRotation = Quaternion::identity;
        bool turned = false;
    };
    // Bones or channels of a layer, ordered by which layers above it also pose their bone (a bit per
    // layer, `cover`): a run whose cover meets a full-weight layer above is posed there, and skipped here.
    struct Run {
        std::size_t end = 0;
        std::uint64_t cover = 0;
    };
    // One track of one clip whose bone is bound and lies in the layer's mask, with where the last
    // keyframe search on it ended.
    struct Channel {
        std::size_t track = 0;   // index into the clip's bone tracks
        std::size_t bone = 0;    // index into bones_
        bool keysPosition = false;
        std::size_t rotationKey = 0;
        std::size_t positionKey = 0;
    };
    struct Motion {
        const AnimationClip* clip = nullptr;
        std::vector<Channel> channels;
        std::vector<Run> runs;
        std::uint32_t laps = 0;   // of a looping clip, as of the last sampling
        bool still = false;       // no channel has more than one key of a kind: the same offsets at any time
    };
    // A state of a layer: its clip as motion 0, or its blend tree's motions with the weights last
    // computed and the point they were computed at.
    struct StateChannels {
        std::vector<Motion> motions;
        std::vector<float> weights;
        float weightsX = 0.f, weightsY = 0.f;
        bool weighed = false;
    };
    // A layer's sums per bone, kept from frame to frame: a layer that plays one clip, not fading, at a
    // time that samples the same (a held aim, a clip held at its end) sums what it summed before.
    struct LayerSums {
        std::vector<std::size_t> bones;   // the bones its mask lets it pose, in runs
        std::vector<Run> runs;
        std::vector<Vector3> position;    // per bone of the animator
        std::vector<Quaternion> rotation;
        std::vector<float> weight;
        // What the sums were taken for: the state, the bits of its clip's time (0 for a still clip) and
        // the full-weight layers above, whose bones the layer left alone.
        bool summed = false;
        int state = -1;
        std::uint32_t time = 0;
        std::uint64_t covered = 0;
    };
    using TrackBones = std::vector<int>;   // per track of a clip: index into bones_, -1 when unbound

    int BoneIndex(Transform& root, const std::string& name);
    void AddState(const AnimatorController::State& state, StateChannels& channels, LayerSums& sums, float time,
                  float weight, std::span<const float> floats, std::uint64_t covered);
    // `clipTime` is the clip's own, wrapped; `covered`: the layers above at full weight.
    void AddClip(Motion& motion, LayerSums& sums, float clipTime, float weight, std::uint64_t covered);

    std::vector<Bone> bones_;
    std::vector<std::vector<StateChannels>> states_;   // [layer][state]
    std::vector<LayerSums> layers_;
    std::vector<Vector3> position_;
    std::vector<Quaternion> rotation_;
};

}  // namespace engine
