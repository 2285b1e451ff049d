/*
 * Answers static queries about the running program by forwarding to the current Engine, with
 * build-time constants as the fallback for version, identifier and development flag.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
const std::string kBuildVersion = TORVEX_VERSION;
const std::string kBuildIdentifier = TORVEX_IDENTIFIER;
}  // namespace

const std::string& Application::version() {
    const auto& v = Engine::Current().options().version;
    // An empty option means not set, so the built-in version is used.
    return v.empty() ? kBuildVersion : v;
}
const std::string& Application::identifier() {
    const auto& v = Engine::Current().options().identifier;
    return v.empty() ? kBuildIdentifier : v;
}
bool Application::isDevelopmentBuild() {
    // Three states: negative defers to the build's setting, 0 forces false and a positive value
    // forces true.
    int flag = Engine::Current().options().developmentBuild;
    return flag < 0 ? TORVEX_DEVELOPMENT != 0 : flag != 0;
}
bool Application::isHeadless() { return Engine::Current().options().headless; }
bool Application::isPaused() { return Engine::Current().paused(); }
bool Application::isQuitRequested() { return Engine::Current().quitRequested(); }
void Application::Quit() { Engine::Current().RequestQuit(); }
Event<bool>& Application::pauseChanged() { return Engine::Current().pauseChanged(); }

}  // namespace engine
