#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector2.h"

namespace engine {

// The state machines an Animator runs: parameters, and layers of states joined by transitions.
// Its file under assets/ (every name is case-sensitive):
//   { "parameters": [ { "name": "Speed", "type": "float", "default": 0 },
//                     { "name": "IsClimbing", "type": "bool" }, { "name": "Shot", "type": "trigger" } ],
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "length": 1, "loop": true,
//           "transitions": [ { "to": "Shoot", "conditions": [ { "parameter": "Shot", "mode": "if" } ] } ] },
//         { "name": "Shoot", "tag": "Firing", "length": 0.2, "behaviours": [ "SomeRegisteredName" ],
//           "transitions": [ { "to": "Idle", "exitTime": 1 } ] } ],
//       "anyStateTransitions": [ { "to": "Death", "conditions": [ { "parameter": "Death", "mode": "if" } ] } ] } ] }
// Condition modes: "if" (bool true, trigger set), "ifNot" (bool false), "greater" and "less" (float
// against "threshold"). "exitTime" is a fraction of the state's length (seconds) after which the
// transition may fire; without conditions it fires then. "length" may instead come from a clip asset
// ("clip": "Animations/Shoot"). "behaviours" name AnimatorStateBehaviour types registered by code.
//
// Poses: a state's "clip" keys the body's bones while the state plays. A state may instead blend clips
// by two float parameters ("blendTree": { "parameterX": "SpeedX", "parameterY": "SpeedZ",
//   "motions": [ { "clip": "Animations/Walk", "position": [0, 1] }, ... ] }): each motion weighs by how
// near the parameters are to its position, and all of them run in step (normalised time). A transition
// with "duration" cross-fades over that many seconds. A layer above the first with "mask": ["Spine"]
// poses only those bones and everything below them, blended over the layers beneath by its weight.
class AnimatorController final : public Asset {
public:
    enum class ParameterType { Float, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less };

    struct Parameter {
        std::string name;
        int id = 0;   // Animator::StringToHash(name)
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.f;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0;   // index into parameters()
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.f;
    };
    struct Transition {
        int destination = 0;   // index into the layer's states
        std::vector<Condition> conditions;
        float exitTime = -1.f;   // below 0: none
        float duration = 0.f;    // cross-fade, seconds
    };
    struct Motion {
        AssetRef<AnimationClip> clip;
        Vector2 position;
    };
    struct BlendTree {
        // From motion i's position to motion j's, at [i * motions + j]; a zero length: no band.
        struct Edge {
            float x = 0.f, y = 0.f, lengthSq = 0.f;
        };
        int parameterX = -1;   // indices into parameters(); -1: no blend tree
        int parameterY = -1;
        std::vector<Motion> motions;
        std::vector<Edge> edges;   // of `motions`, as Prepare() left them

        // Computes `edges` once the motions are set: bots weigh their trees nearly every frame.
        void Prepare();
        // The weight of each motion at (x, y), summing to 1: gradient bands over the motions' positions,
        // so a point on a motion gives it all the weight and a point between two splits it by distance.
        void Weights(Vector2 at, std::vector<float>& out) const;
    };
    struct State {
        std::string name;
        std::string tag;
        int nameHash = 0;
        int tagHash = 0;
        float length = 1.f;   // seconds
        bool loop = true;
        float speed = 1.f;
        std::vector<Transition> transitions;
        std::vector<std::string> behaviours;
        AssetRef<AnimationClip> clip;   // may be null: the state poses nothing
        BlendTree blendTree;            // used instead of `clip` when it has motions
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        std::vector<std::string> mask;   // bones (with their descendants) this layer poses; empty: all
    };

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // Index of the parameter with this id, -1 when there is none.
    int FindParameter(int id) const;

    void Read(AssetReader& reader) override;

private:
    void ReadLayer(AssetReader& r, Layer& layer);
    void ReadState(AssetReader& r, State& state);
    void ReadBlendTree(AssetReader& r, BlendTree& tree);
    Transition ReadTransition(AssetReader& r, const std::vector<std::string>& stateNames);
    Condition ReadCondition(AssetReader& r);

    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
