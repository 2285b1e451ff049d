#pragma once
#include <string_view>

namespace torvex {

// The shared data assets the match's scene objects and templates are wired to, one file each under
// assets/SharedData/.
struct MatchAssets {
    static constexpr std::string_view IsLocalPawnAlive = "SharedData/IsLocalPawnAlive";
    static constexpr std::string_view IsLocalPawnClimbing = "SharedData/IsLocalPawnClimbing";
    static constexpr std::string_view OnLocalPlayerDeath = "SharedData/OnLocalPlayerDeath";
    static constexpr std::string_view OnLocalPlayerFrag = "SharedData/OnLocalPlayerFrag";
    static constexpr std::string_view OnLocalPlayerFragAssist = "SharedData/OnLocalPlayerFragAssist";
    static constexpr std::string_view OnLocalPlayerHeadShot = "SharedData/OnLocalPlayerHeadShot";
};

}  // namespace torvex
