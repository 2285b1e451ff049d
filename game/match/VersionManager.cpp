#include "game/match/VersionManager.h"

#include "engine/core/Application.h"

namespace torvex {

std::string VersionManager::NetcodeVersion() {
    const std::string& version = engine::Application::version();
    const auto lastDot = version.rfind('.');
    return lastDot == std::string::npos ? version : version.substr(0, lastDot);
}

}  // namespace torvex
