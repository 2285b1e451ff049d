/*
 * Drives layered state machines: Advance takes each layer through AdvanceLayer, which moves its
 * clocks, tests transitions with Holds and follows one with Take, which ends in Enter and its
 * callbacks. A callback can replace everything being walked, so Enter reports false, the callers
 * pass it up, and Advance stops without posing. Restart builds the parameters, layers and pose
 * inputs in the order of the controller's own lists, and the other methods index them on that
 * basis.
 */
#include "engine/anim/Animator.h"

#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids can be computed once and kept.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Through unsigned char, because a plain char may be signed and a byte above 127 would
        // then sign-extend and change the hash from platform to platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
    // The same controller again must not restart a pawn mid-climb or mid-reload.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Restart();
}

void Animator::Restart() {
    // Tells an Enter still looping over behaviours that its layer is gone, even when the
    // controller is the same one.
    ++generation_;
    parameters_.clear();
    // The behaviour that led here may be owned by one of these layers, so they are parked until
    // Advance has finished instead of being destroyed under its feet.
    if (advancing_)
        for (auto& layer : layers_) retired_.push_back(std::move(layer));
    layers_.clear();
    if (!controller_) {
        pose_.Unbind();
        return;
    }
    for (const auto& p : controller_->parameters()) parameters_.push_back({p.defaultFloat, p.defaultBool, 0.f});
    for (const auto& layer : controller_->layers()) {
        LayerState state;
        state.weight = layer.defaultWeight;
        for (const auto& s : layer.states) {
            // One entry per state, even if it stays empty, so that a state's index also finds its
            // behaviours. Names that Create returns null for are left out.
            auto& attached = state.behaviours.emplace_back();
            for (const auto& name : s.behaviours)
                if (auto b = AnimatorStateBehaviour::Create(name)) attached.push_back(std::move(b));
        }
        layers_.push_back(std::move(state));
    }
    pose_.Bind(transform(), controller_.get());
    poseLayers_.assign(layers_.size(), {});
    poseFloats_.assign(parameters_.size(), 0.f);
}

Animator::ParameterValue* Animator::Find(int id, ParameterType type) {
    // The cast only takes back the const added here; the object itself was reached as non-const.
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Find(id, type));
}

const Animator::ParameterValue* Animator::Find(int id, ParameterType type) const {
    if (!controller_) return nullptr;
    const int i = controller_->FindParameter(id);
    // A parameter of another type counts as not found: SetFloat on a bool does nothing and
    // GetFloat on it gives 0.
    if (i < 0 || controller_->parameters()[static_cast<std::size_t>(i)].type != type) return nullptr;
    return &parameters_[static_cast<std::size_t>(i)];
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = Find(id, ParameterType::Float); p && Mathf::IsFinite(value)) {
        p->number = value;
        // A direct set ends any damped motion, so the next damped call starts from rest.
        p->velocity = 0.f;
    }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    auto* p = Find(id, ParameterType::Float);
    if (!p || !Mathf::IsFinite(value) || !Mathf::IsFinite(dampTime) || !Mathf::IsFinite(deltaTime)) return;
    // The velocity is kept in the parameter between calls, and the infinite limit leaves the speed
    // uncapped.
    p->number = Mathf::SmoothDamp(p->number, value, p->velocity, dampTime, std::numeric_limits<float>::infinity(), deltaTime);
}

float Animator::GetFloat(int id) const {
    const auto* p = Find(id, ParameterType::Float);
    return p ? p->number : 0.f;
}

void Animator::SetBool(int id, bool value) {
    if (auto* p = Find(id, ParameterType::Bool)) p->flag = value;
}

bool Animator::GetBool(int id) const {
    const auto* p = Find(id, ParameterType::Bool);
    return p && p->flag;
}

void Animator::SetTrigger(int id) {
    if (auto* p = Find(id, ParameterType::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(int id) {
    if (auto* p = Find(id, ParameterType::Trigger)) p->flag = false;
}

bool Animator::IsTriggerSet(int id) const {
    const auto* p = Find(id, ParameterType::Trigger);
    return p && p->flag;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount() || !Mathf::IsFinite(weight)) return;
    layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    if (l.state < 0) return {};
    const auto& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    AnimatorStateInfo info;
    info.name = s.name;
    info.tag = s.tag;
    info.nameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.length = s.length;
    // Not wrapped: 3 seconds into a state of length 2 gives 1.5. A state without length reads as
    // finished, so an exit time up to 1 passes at once.
    info.normalizedTime = s.length > 0.f ? l.time / s.length : 1.f;
    return info;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // A behaviour may swap the controller: the old one and its behaviours stay alive until the end.
    const AssetRef<AnimatorController> keep = controller_;
    advancing_ = true;
    bool settled = true;
    // Stops at the first layer that reports a swap, since the layers being counted are no longer
    // the ones the loop began with.
    for (int i = 0; i < layerCount() && settled; ++i) settled = AdvanceLayer(i, deltaTime);
    advancing_ = false;
    retired_.clear();
    if (settled && controller_) EvaluatePose();
}

void Animator::EvaluatePose() {
    if (pose_.boneCount() == 0) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerState& l = layers_[i];
        // The fifth value is how far the new state has faded in: 0.1 s of a 0.4 s fade gives 0.25,
        // and no fade gives 1.
        poseLayers_[i] = {l.state, l.time, l.fromState, l.fromTime,
                          l.fadeDuration > 0.f ? Mathf::Clamp01(l.fadeTime / l.fadeDuration) : 1.f, l.weight};
    }
    for (std::size_t i = 0; i < parameters_.size(); ++i) poseFloats_[i] = parameters_[i].number;
    pose_.Evaluate(*controller_, poseLayers_, poseFloats_);
}

bool Animator::AdvanceLayer(int layerIndex, float deltaTime) {
    const auto& layer = controller_->layers()[static_cast<std::size_t>(layerIndex)];
    LayerState& state = layers_[static_cast<std::size_t>(layerIndex)];
    // The first frame only enters the default state; its clock and transitions start with the next
    // one.
    if (state.state < 0) return Enter(layerIndex, layer.defaultState);

    state.time += deltaTime * layer.states[static_cast<std::size_t>(state.state)].speed;
    if (state.fromState >= 0) {
        state.fromTime += deltaTime * layer.states[static_cast<std::size_t>(state.fromState)].speed;
        // The fade runs on plain frame time, unscaled by either state's speed.
        state.fadeTime += deltaTime;
        if (state.fadeTime >= state.fadeDuration) state.fromState = -1;
    }
    // Skipping the current state keeps a condition that stays true from re-entering it every
    // frame.
    for (const auto& t : layer.anyStateTransitions)
        if (t.destination != state.state && Holds(t, layerIndex)) return Take(t, layerIndex);
    for (const auto& t : layer.states[static_cast<std::size_t>(state.state)].transitions)
        if (Holds(t, layerIndex)) return Take(t, layerIndex);
    return true;
}

bool Animator::Holds(const AnimatorController::Transition& t, int layerIndex) const {
    // A negative exit time means none. With 0.9 on a state of length 2, the transition can fire
    // from 1.8 s on.
    if (t.exitTime >= 0.f && GetCurrentAnimatorStateInfo(layerIndex).normalizedTime < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
        switch (c.mode) {
            case ConditionMode::If: if (!v.flag) return false; break;
            case ConditionMode::IfNot: if (v.flag) return false; break;
            case ConditionMode::Greater: if (!(v.number > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v.number < c.threshold)) return false; break;
        }
    }
    return true;
}

bool Animator::Take(const AnimatorController::Transition& t, int layerIndex) {
    // Parameters are shared by all layers, so a trigger used up here is already gone for the
    // layers advanced after this one. Clearing before Enter lets a behaviour set it again for
    // later.
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
            parameters_[static_cast<std::size_t>(c.parameter)].flag = false;
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    // Must be saved before Enter overwrites the state and time. A fade still running is dropped:
    // going from A to B and on to C midway blends C with B alone.
    layer.fromState = t.duration > 0.f ? layer.state : -1;
    layer.fromTime = layer.time;
    layer.fadeTime = 0.f;
    layer.fadeDuration = t.duration;
    return Enter(layerIndex, t.destination);
}

bool Animator::Enter(int layerIndex, int stateIndex) {
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    layer.state = stateIndex;
    layer.time = 0.f;
    const unsigned generation = generation_;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    auto& attached = layer.behaviours[static_cast<std::size_t>(stateIndex)];
    for (std::size_t i = 0; i < attached.size(); ++i) {
        attached[i]->OnStateEnter(*this, info, layerIndex);
        // Must come before the loop looks at `attached` again, which refers into the replaced
        // layers.
        if (generation != generation_) return false;   // the controller was swapped: start over next frame
    }
    return true;
}

void Animator::OnEnable() {
    Restart();
    AnimationSystem::Current().Add(*this);
}

void Animator::OnDisable() {
    AnimationSystem::Current().Remove(*this);
    // Parameters and layers are kept, so the getters go on answering until the next enable resets
    // them.
    pose_.Unbind();
}

}  // namespace engine
