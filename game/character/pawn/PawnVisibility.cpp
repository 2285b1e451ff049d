#include "game/character/pawn/PawnVisibility.h"

#include "engine/core/GameObject.h"

namespace torvex {

void PawnVisibility::Awake() {
    // Tracked from the start, so that every answer read later is that of a rendered frame.
    for (auto* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        r->TrackVisibility();
        mRenderers.emplace_back(r);
    }
}

bool PawnVisibility::IsVisible() const {
    for (const auto& r : mRenderers)
        if (r && r->isVisible()) return true;
    return false;
}

}  // namespace torvex
