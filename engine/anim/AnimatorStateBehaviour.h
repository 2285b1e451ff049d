#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Code attached to states of an animator controller by name ("behaviours": ["Name"] in the file).
// Each animator makes its own instances when it takes a controller. Types are registered by name
// before the first engine starts (a plain registry, like scene builders), so a controller file can be
// checked when it is read.
class AnimatorStateBehaviour {
public:
    using Factory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;

    virtual ~AnimatorStateBehaviour() = default;

    // The layer `layerIndex` of `animator` has just entered the state this behaviour is attached to.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}

    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    static bool IsRegistered(std::string_view name);
    // A new instance of the type registered under `name`, or null.
    static std::unique_ptr<AnimatorStateBehaviour> Create(std::string_view name);
};

}  // namespace engine
