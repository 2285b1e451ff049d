#pragma once

namespace torvex {

// The game's named layers. Pawn colliders move between "LocalPlayer" and "Enemies" at every attach,
// explosion receivers sit on "ExplosionHitReceivers", the first-person weapon on "FPWeapons"; map
// geometry stays on "Default", which is what counts as a wall.
struct GameLayers {
    static constexpr int LocalPlayer = 8;
    static constexpr int Enemies = 9;
    static constexpr int ExplosionHitReceivers = 10;
    static constexpr int FPWeapons = 11;

    // Names the layers; call before the first engine starts. Calling it again changes nothing.
    static void Register();
};

}  // namespace torvex
