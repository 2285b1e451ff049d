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
        // The offset last set and the rotation it gave: many bones hold still for frames (an aim held,
        // a bone no state of this frame keys), and the product is not worth taking again.
        Quaternion lastOffset{0.f, 0.f, 0.f, 0.f};
        Quaternion lastRotation = Quaternion::identity;
        bool turned = false;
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
        std::uint32_t laps = 0;   // of a looping clip, as of the last sampling
    };
    // A state of a layer: its clip as motion 0, or its blend tree's motions with the weights last
    // computed and the point they were computed at.
    struct StateChannels {
        std::vector<Motion> motions;
        std::vector<float> weights;
        float weightsX = 0.f, weightsY = 0.f;
        bool weighed = false;
    };
    using TrackBones = std::vector<int>;   // per track of a clip: index into bones_, -1 when unbound

    int BoneIndex(Transform& root, const std::string& name);
    void AddState(const AnimatorController::State& state, StateChannels& channels, std::size_t layer, float time,
                  float weight, std::span<const float> floats);
    void AddClip(Motion& motion, std::size_t layer, float time, float weight);

    std::vector<Bone> bones_;
    std::vector<std::vector<StateChannels>> states_;   // [layer][state]
    std::vector<std::vector<std::size_t>> layerBones_;  // [layer]: the bones its mask lets it pose
    std::vector<Vector3> position_, accPosition_;
    std::vector<Quaternion> rotation_, accRotation_;
    std::vector<float> accWeight_;
    std::vector<std::size_t> topLayer_;   // per bone: the highest layer that poses it at full weight
};

}  // namespace engine
