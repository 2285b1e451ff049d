/*
 * Reads the bounds of the collider on the same object and writes them to the log. Nothing is
 * stored, so a collider moved or resized after waking is not reported again.
 */
#include "game/match/LevelLimits.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace torvex {

void LevelLimits::Awake() {
    const auto* collider = GetComponent<engine::Collider>();
    if (!collider) {
        engine::Log::Error("LevelLimits \"" + gameObject().name() + "\" has no collider to take its limits from");
        return;
    }
    const engine::Bounds bounds = collider->bounds();
    std::ostringstream line;
    // Minimum x, maximum x, minimum z, maximum z, in that order; the height is left out.
    line << bounds.min().x << ' ' << bounds.max().x << ' ' << bounds.min().z << ' ' << bounds.max().z;
    engine::Log::Info(line.str());
}

}  // namespace torvex
