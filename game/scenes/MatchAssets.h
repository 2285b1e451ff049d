#pragma once
#include <string_view>

namespace torvex {

// The shared data assets the match's scene objects and templates are wired to, one file each under
// assets/SharedData/.
struct MatchAssets {
    static constexpr std::string_view IsLocalPawnAlive = "SharedData/IsLocalPawnAlive";
    static constexpr std::string_view IsLocalPawnClimbing = "SharedData/IsLocalPawnClimbing";
    static constexpr std::string_view LocalPawn = "SharedData/LocalPawn";
    static constexpr std::string_view Pawns = "SharedData/Pawns";
    static constexpr std::string_view IsCurrentWeaponKnife = "SharedData/IsCurrentWeaponKnife";
    static constexpr std::string_view OnLocalPlayerDeath = "SharedData/OnLocalPlayerDeath";
    static constexpr std::string_view OnLocalPlayerFrag = "SharedData/OnLocalPlayerFrag";
    static constexpr std::string_view OnLocalPlayerFragAssist = "SharedData/OnLocalPlayerFragAssist";
    static constexpr std::string_view OnLocalPlayerHeadShot = "SharedData/OnLocalPlayerHeadShot";
    // The local pawn's shooting, for the HUD.
    static constexpr std::string_view IsShootingEnabled = "SharedData/IsShootingEnabled";
    static constexpr std::string_view TargetTooFar = "SharedData/TargetTooFar";
    static constexpr std::string_view GrenadeThrowReadiness01 = "SharedData/GrenadeThrowReadiness01";
    static constexpr std::string_view ManualShootingEnabled = "SharedData/ManualShootingEnabled";
    static constexpr std::string_view IsSniping = "SharedData/IsSniping";
};

}  // namespace torvex
