/*
 * Registers four layer names with the engine's LayerMask, which LayerUtils::IsInLayer consults to
 * turn a name into a number.
 */
#include "game/foundation/GameLayers.h"

#include "engine/core/LayerMask.h"

namespace torvex {

void GameLayers::Register() {
    engine::LayerMask::Register(LocalPlayer, "LocalPlayer");
    engine::LayerMask::Register(Enemies, "Enemies");
    engine::LayerMask::Register(ExplosionHitReceivers, "ExplosionHitReceivers");
    engine::LayerMask::Register(FPWeapons, "FPWeapons");
}

}  // namespace torvex
