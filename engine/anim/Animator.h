#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Runs an AnimatorController's state machines on its object, driven by parameters that game code sets.
// Once per frame, after the late steps, every enabled animator advances each layer's state by the frame
// time and takes at most one transition per layer: any-state transitions first (never to the state it
// is in), then the current state's in file order. A transition fires when all its conditions hold and
// its exit time (if any) has come; the triggers it tests are then used up. Entering a state, the
// default ones included, calls OnStateEnter of the behaviours attached to it.
//
// Taking another controller (SetController), and enabling the animator, starts over: parameters at
// their defaults, layer weights from the controller, and each layer enters its default state in the
// next frame; taking the controller already in use changes nothing. Parameters are addressed by
// StringToHash(name); an id the controller lacks is ignored.
//
// After the state machines, the animator poses the bones below its object from its states' clips (see
// AnimatorPose), headless too, so that what game code reads of a bone (a foot's height) follows the
// animation. A transition with a duration cross-fades from the state it leaves. Disabling the animator
// puts the bones back at rest.
class Animator final : public Behaviour {
public:
    static int StringToHash(std::string_view name);

    const AssetRef<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetController(AssetRef<AnimatorController> controller);
    // Starts over with the same controller, as enabling does (a body reused for a new life).
    void Rebind() { Restart(); }

    void SetFloat(int id, float value);
    // Moves the float towards `value` as a critically damped spring with `dampTime` seconds, over
    // `deltaTime`; the caller passes its frame time.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    // Whether a trigger is set and not used up yet.
    bool IsTriggerSet(int id) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // 0 for a layer that does not exist.
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1; a layer that does not exist is ignored.
    void SetLayerWeight(int layer, float weight);

    // The layer's current state; an empty info for a layer that does not exist or before the first
    // state has been entered.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // The first behaviour of type T attached to any state, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : layers_)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
        return nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float number = 0.f;
        bool flag = false;
        float velocity = 0.f;   // of a damped float
    };
    struct LayerState {
        int state = -1;   // -1: the default state is entered in the next frame
        float time = 0.f;
        float weight = 1.f;
        int fromState = -1;   // cross-fading out of this state, -1: none
        float fromTime = 0.f;
        float fadeTime = 0.f;
        float fadeDuration = 0.f;
        std::vector<std::vector<std::unique_ptr<AnimatorStateBehaviour>>> behaviours;   // per state
    };

    void Restart();
    // One frame of every layer.
    void Advance(float deltaTime);
    bool AdvanceLayer(int layerIndex, float deltaTime);
    bool Holds(const AnimatorController::Transition& t, int layerIndex) const;
    // Uses up the transition's triggers and enters its destination.
    bool Take(const AnimatorController::Transition& t, int layerIndex);
    void EvaluatePose();
    // Enters the state; false when a behaviour swapped the controller meanwhile.
    bool Enter(int layerIndex, int stateIndex);
    ParameterValue* Find(int id, AnimatorController::ParameterType type);
    const ParameterValue* Find(int id, AnimatorController::ParameterType type) const;

    AssetRef<AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
    unsigned generation_ = 0;   // changes whenever the controller is taken again
    bool advancing_ = false;
    std::vector<LayerState> retired_;   // layers replaced while their behaviours were being called
    AnimatorPose pose_;
    std::vector<AnimatorPose::LayerInput> poseLayers_;   // reused every frame
    std::vector<float> poseFloats_;
};

}  // namespace engine
