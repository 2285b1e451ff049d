/*
 * Keeps one process-wide table from name to factory; the static functions fill it, query it and
 * call the stored factory.
 */
#include "engine/anim/AnimatorStateBehaviour.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so registration from another file's static initialiser finds it ready.
std::map<std::string, AnimatorStateBehaviour::Factory, std::less<>>& Registry() {
    static std::map<std::string, AnimatorStateBehaviour::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces its factory.
void AnimatorStateBehaviour::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

bool AnimatorStateBehaviour::IsRegistered(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::unique_ptr<AnimatorStateBehaviour> AnimatorStateBehaviour::Create(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second();
}

}  // namespace engine
