#pragma once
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
    };
    using TrackBones = std::vector<int>;   // per track of a clip: index into bones_, -1 when unbound

    int BoneIndex(Transform& root, const std::string& name);
    void AddState(const AnimatorController::State& state, const std::vector<TrackBones>& maps, float time,
                  float weight, const std::vector<char>& mask, std::span<const float> floats);
    void AddClip(const AnimationClip& clip, const TrackBones& map, float time, float weight, const std::vector<char>& mask);

    std::vector<Bone> bones_;
    // [layer][state][motion] (a plain clip is motion 0)
    std::vector<std::vector<std::vector<TrackBones>>> tracks_;
    std::vector<std::vector<char>> masks_;   // [layer][bone]
    std::vector<Vector3> position_, accPosition_;
    std::vector<Quaternion> rotation_, accRotation_;
    std::vector<float> accWeight_, motionWeights_;
    std::vector<int> topLayer_;   // per bone: the highest layer that poses it at full weight
    std::vector<char> mask_;      // the bones the layer being evaluated poses
};

}  // namespace engine
