#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Required(AssetReader& r, std::string_view field) {
    if (!r.Has(field)) r.Fail(field, "is missing");
    std::string value;
    r.Field(field, value);
    if (value.empty()) r.Fail(field, "must not be empty");
    return value;
}
}  // namespace

int AnimatorController::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Read(AssetReader& r) {
    parameters_.clear();
    layers_.clear();
    r.Each("parameters", [&](AssetReader& p) {
        Parameter parameter;
        parameter.name = Required(p, "name");
        parameter.id = Animator::StringToHash(parameter.name);
        const std::string type = Required(p, "type");
        if (type == "float") parameter.type = ParameterType::Float;
        else if (type == "bool") parameter.type = ParameterType::Bool;
        else if (type == "trigger") parameter.type = ParameterType::Trigger;
        else p.Fail("type", "must be \"float\", \"bool\" or \"trigger\"");
        if (parameter.type == ParameterType::Float) p.Field("default", parameter.defaultFloat);
        if (parameter.type == ParameterType::Bool) p.Field("default", parameter.defaultBool);
        if (FindParameter(parameter.id) >= 0) p.Fail("name", "is used by another parameter");
        parameters_.push_back(std::move(parameter));
    });
    r.Each("layers", [&](AssetReader& l) {
        Layer layer;
        ReadLayer(l, layer);
        layers_.push_back(std::move(layer));
    });
    if (layers_.empty()) r.Fail("layers", "must hold at least one layer");
}

void AnimatorController::ReadLayer(AssetReader& r, Layer& layer) {
    r.Field("name", layer.name);
    r.Field("weight", layer.defaultWeight);
    if (!Mathf::IsFinite(layer.defaultWeight)) r.Fail("weight", "must be a number");
    layer.defaultWeight = Mathf::Clamp01(layer.defaultWeight);

    // Transitions name states that may come later in the list, so the names are gathered first.
    std::vector<std::string> names;
    r.Each("states", [&](AssetReader& s) {
        std::string name = Required(s, "name");
        if (IndexOf(names, name) >= 0) s.Fail("name", "is used by another state of the layer");
        names.push_back(std::move(name));
    });
    if (names.empty()) r.Fail("states", "must hold at least one state");
    r.Each("states", [&](AssetReader& s) {
        State state;
        ReadState(s, state);
        s.Each("transitions", [&](AssetReader& t) { state.transitions.push_back(ReadTransition(t, names)); });
        layer.states.push_back(std::move(state));
    });
    r.Each("anyStateTransitions", [&](AssetReader& t) { layer.anyStateTransitions.push_back(ReadTransition(t, names)); });

    if (r.Has("defaultState")) {
        std::string name;
        r.Field("defaultState", name);
        layer.defaultState = IndexOf(names, name);
        if (layer.defaultState < 0) r.Fail("defaultState", "names no state of the layer");
    }
}

void AnimatorController::ReadState(AssetReader& r, State& state) {
    r.Field("name", state.name);
    r.Field("tag", state.tag);
    state.nameHash = Animator::StringToHash(state.name);
    state.tagHash = Animator::StringToHash(state.tag);
    if (r.Has("clip")) {
        std::string clipPath;
        r.Field("clip", clipPath);
        auto clip = Resources::Load<AnimationClip>(clipPath);
        state.length = clip->length();
        state.loop = clip->loop();
    }
    r.Field("length", state.length);
    r.Field("loop", state.loop);
    r.Field("speed", state.speed);
    if (!Mathf::IsFinite(state.length) || state.length < 0.f) r.Fail("length", "must be a number of seconds, 0 or more");
    if (!Mathf::IsFinite(state.speed) || state.speed < 0.f) r.Fail("speed", "must be a number, 0 or more");
    r.Field("behaviours", state.behaviours);
    for (const auto& behaviour : state.behaviours)
        if (!AnimatorStateBehaviour::IsRegistered(behaviour))
            r.Fail("behaviours", "names \"" + behaviour + "\", which is not a registered state behaviour");
}

AnimatorController::Transition AnimatorController::ReadTransition(AssetReader& r, const std::vector<std::string>& stateNames) {
    Transition transition;
    transition.destination = IndexOf(stateNames, Required(r, "to"));
    if (transition.destination < 0) r.Fail("to", "names no state of the layer");
    r.Field("exitTime", transition.exitTime);
    if (!Mathf::IsFinite(transition.exitTime)) r.Fail("exitTime", "must be a number");
    r.Each("conditions", [&](AssetReader& c) { transition.conditions.push_back(ReadCondition(c)); });
    if (transition.conditions.empty() && transition.exitTime < 0.f)
        r.Fail("conditions", "are needed when the transition has no exitTime");
    return transition;
}

AnimatorController::Condition AnimatorController::ReadCondition(AssetReader& r) {
    Condition condition;
    condition.parameter = FindParameter(Animator::StringToHash(Required(r, "parameter")));
    if (condition.parameter < 0) r.Fail("parameter", "names no parameter of the controller");
    const std::string mode = Required(r, "mode");
    const ParameterType type = parameters_[static_cast<std::size_t>(condition.parameter)].type;
    if (mode == "if") condition.mode = ConditionMode::If;
    else if (mode == "ifNot") condition.mode = ConditionMode::IfNot;
    else if (mode == "greater") condition.mode = ConditionMode::Greater;
    else if (mode == "less") condition.mode = ConditionMode::Less;
    else r.Fail("mode", "must be \"if\", \"ifNot\", \"greater\" or \"less\"");
    const bool comparesNumber = condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less;
    if (comparesNumber != (type == ParameterType::Float)) r.Fail("mode", "does not suit the parameter's type");
    if (condition.mode == ConditionMode::IfNot && type == ParameterType::Trigger)
        r.Fail("mode", "\"ifNot\" does not suit a trigger");
    r.Field("threshold", condition.threshold);
    if (!Mathf::IsFinite(condition.threshold)) r.Fail("threshold", "must be a number");
    return condition;
}

}  // namespace engine
