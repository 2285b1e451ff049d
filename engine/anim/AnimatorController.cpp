/*
 * Loads an animator controller from its asset and computes the motion weights of its blend trees.
 * Read takes the parameters first and then each layer, whose states, transitions, conditions and
 * trees have their state and parameter names turned into indices on the way. Bad input ends in
 * Fail with the field and the reason, and the lines after such a call count on it not returning.
 * Prepare stores the offsets between a tree's motions once, and Weights then uses them for each
 * point it is asked about.
 */
#include "engine/anim/AnimatorController.h"

#include <limits>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// The position found becomes a state index, so the list has to be in the same order as the layer's
// states.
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

// Sees only the parameters read so far. While loading it serves both to spot duplicates and to
// resolve the names used by conditions and blend trees.
int AnimatorController::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Read(AssetReader& r) {
    // Emptied first, so reading into the same object again replaces its content instead of adding
    // to it.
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
        // Ids are compared, not names, so two different names that hash alike are refused too. The
        // new parameter is not in the list yet and cannot match itself.
        if (FindParameter(parameter.id) >= 0) p.Fail("name", "is used by another parameter");
        parameters_.push_back(std::move(parameter));
    });
    // Has to follow the parameters: conditions and blend trees look theirs up by id while the
    // layers are read.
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
    // Tested before the clamp, which would turn an infinite weight into an ordinary 1 and hide the
    // mistake.
    if (!Mathf::IsFinite(layer.defaultWeight)) r.Fail("weight", "must be a number");
    layer.defaultWeight = Mathf::Clamp01(layer.defaultWeight);
    r.Field("mask", layer.mask);

    // Transitions name states that may come later in the list, so the names are gathered first.
    std::vector<std::string> names;
    r.Each("states", [&](AssetReader& s) {
        std::string name = Required(s, "name");
        if (IndexOf(names, name) >= 0) s.Fail("name", "is used by another state of the layer");
        names.push_back(std::move(name));
    });
    if (names.empty()) r.Fail("states", "must hold at least one state");
    // Second pass over the same list, in the same order, so an index into names is also an index
    // into layer.states.
    r.Each("states", [&](AssetReader& s) {
        State state;
        ReadState(s, state);
        s.Each("transitions", [&](AssetReader& t) { state.transitions.push_back(ReadTransition(t, names)); });
        layer.states.push_back(std::move(state));
    });
    r.Each("anyStateTransitions", [&](AssetReader& t) { layer.anyStateTransitions.push_back(ReadTransition(t, names)); });

    // Without this field the index stays 0, the first state, which exists because an empty list
    // was refused above.
    if (r.Has("defaultState")) {
        std::string name;
        r.Field("defaultState", name);
        layer.defaultState = IndexOf(names, name);
        if (layer.defaultState < 0) r.Fail("defaultState", "names no state of the layer");
    }
}

// Fills in everything but the transitions, which the caller adds because they need the names of
// the whole layer.
void AnimatorController::ReadState(AssetReader& r, State& state) {
    r.Field("name", state.name);
    r.Field("tag", state.tag);
    state.nameHash = Animator::StringToHash(state.name);
    state.tagHash = Animator::StringToHash(state.tag);
    if (r.Has("clip")) {
        std::string clipPath;
        r.Field("clip", clipPath);
        state.clip = Resources::Load<AnimationClip>(clipPath);
        state.length = state.clip->length();
        state.loop = state.clip->loop();
    }
    // Comes after the clip, so a state with both takes its length and loop from the tree. front()
    // is valid because ReadBlendTree refuses a tree without motions.
    if (r.Has("blendTree")) {
        r.Nested("blendTree", [&](AssetReader& b) { ReadBlendTree(b, state.blendTree); });
        // In step: the state lasts as long as its first motion unless the file says otherwise.
        state.length = state.blendTree.motions.front().clip->length();
        state.loop = state.blendTree.motions.front().clip->loop();
    }
    // Read after the clip and the tree so that the file has the last word: a 0.8 second clip with
    // "length": 0.5 gives a state of 0.5 seconds.
    r.Field("length", state.length);
    r.Field("loop", state.loop);
    r.Field("speed", state.speed);
    if (!Mathf::IsFinite(state.length) || state.length < 0.f) r.Fail("length", "must be a number of seconds, 0 or more");
    if (!Mathf::IsFinite(state.speed) || state.speed < 0.f) r.Fail("speed", "must be a number, 0 or more");
    r.Field("behaviours", state.behaviours);
    // Checked while loading, so a behaviour type must be registered before a controller naming it
    // is read.
    for (const auto& behaviour : state.behaviours)
        if (!AnimatorStateBehaviour::IsRegistered(behaviour))
            r.Fail("behaviours", "names \"" + behaviour + "\", which is not a registered state behaviour");
}

void AnimatorController::ReadBlendTree(AssetReader& r, BlendTree& tree) {
    // Both axes take the same path: the pointer in each pair says which index of the tree to set.
    // Bools and triggers are refused because the weights need a number on each axis.
    for (auto [field, index] : {std::pair<std::string_view, int*>{"parameterX", &tree.parameterX}, {"parameterY", &tree.parameterY}}) {
        *index = FindParameter(Animator::StringToHash(Required(r, field)));
        if (*index < 0 || parameters_[static_cast<std::size_t>(*index)].type != ParameterType::Float)
            r.Fail(field, "names no float parameter of the controller");
    }
    r.Each("motions", [&](AssetReader& m) {
        Motion motion;
        motion.clip = Resources::Load<AnimationClip>(Required(m, "clip"));
        if (!m.Has("position")) m.Fail("position", "is missing");
        m.Field("position", motion.position);
        if (!Mathf::IsFinite(motion.position.x) || !Mathf::IsFinite(motion.position.y)) m.Fail("position", "must be numbers");
        tree.motions.push_back(std::move(motion));
    });
    if (tree.motions.empty()) r.Fail("motions", "must hold at least one motion");
    // Only now are all positions known; an edge needs both of its ends.
    tree.Prepare();
}

void AnimatorController::BlendTree::Prepare() {
    const std::size_t n = motions.size();
    edges.assign(n * n, Edge{});
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // The diagonal keeps its zero length, which Weights takes as a sign to skip the pair.
            if (j == i) continue;
            Edge& e = edges[i * n + j];
            e.x = motions[j].position.x - motions[i].position.x;
            e.y = motions[j].position.y - motions[i].position.y;
            e.lengthSq = e.x * e.x + e.y * e.y;
        }
}

// Each motion starts at 1 and loses weight as the point moves along the edge towards another
// motion; the strictest edge decides. With motions at (0, 0) and (0, 1) and the point at (0,
// 0.25), the first is 0.25 along its edge and gets 0.75, the second is 0.75 along and gets 0.25.
void AnimatorController::BlendTree::Weights(Vector2 at, std::vector<float>& out) const {
    const std::size_t n = motions.size();
    // Only a changed number of motions shows here; moving one calls for Prepare() again. The copy
    // has n * n edges, so the call below goes no deeper.
    if (edges.size() != n * n) {   // motions changed since they were prepared
        BlendTree prepared{parameterX, parameterY, motions, {}};
        prepared.Prepare();
        prepared.Weights(at, out);
        return;
    }
    out.assign(n, 0.f);
    float total = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = at.x - motions[i].position.x, dy = at.y - motions[i].position.y;
        const Edge* row = edges.data() + i * n;
        float weight = 1.f;
        for (std::size_t j = 0; j < n && weight > 0.f; ++j) {
            const Edge& edge = row[j];
            // Motions sharing a position do not reduce each other, so they end with equal weights
            // and split their share in the division below.
            if (edge.lengthSq <= 0.f) continue;   // itself, or a motion at the same position
            const float along = (dx * edge.x + dy * edge.y) / edge.lengthSq;
            weight = Mathf::Min(weight, 1.f - along);
        }
        out[i] = Mathf::Max(weight, 0.f);
        total += out[i];
    }
    if (total > 0.f) {
        for (float& w : out) w /= total;
        return;
    }
    // Beyond every band (far outside the motions): the nearest motion alone.
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    // The strict comparison lets the earlier motion win a tie.
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = at.x - motions[i].position.x, dy = at.y - motions[i].position.y;
        if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = i;
    }
    if (n > 0) out[nearest] = 1.f;
}

AnimatorController::Transition AnimatorController::ReadTransition(AssetReader& r, const std::vector<std::string>& stateNames) {
    Transition transition;
    transition.destination = IndexOf(stateNames, Required(r, "to"));
    if (transition.destination < 0) r.Fail("to", "names no state of the layer");
    r.Field("exitTime", transition.exitTime);
    if (!Mathf::IsFinite(transition.exitTime)) r.Fail("exitTime", "must be a number");
    r.Field("duration", transition.duration);
    if (!Mathf::IsFinite(transition.duration) || transition.duration < 0.f) r.Fail("duration", "must be a number of seconds, 0 or more");
    r.Each("conditions", [&](AssetReader& c) { transition.conditions.push_back(ReadCondition(c)); });
    // An exitTime below 0 counts as none, and -1 is the default. So "to" with "exitTime": 1
    // passes, while "to" alone is refused, having nothing to wait for.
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
    // Numbers go with "greater" and "less", bools and triggers with "if" and "ifNot". "greater" on
    // a bool gives true against false and fails; "if" on a trigger gives false on both sides and
    // passes.
    const bool comparesNumber = condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less;
    if (comparesNumber != (type == ParameterType::Float)) r.Fail("mode", "does not suit the parameter's type");
    if (condition.mode == ConditionMode::IfNot && type == ParameterType::Trigger)
        r.Fail("mode", "\"ifNot\" does not suit a trigger");
    r.Field("threshold", condition.threshold);
    if (!Mathf::IsFinite(condition.threshold)) r.Fail("threshold", "must be a number");
    return condition;
}

}  // namespace engine
