#include "game/character/pawn/PawnVisibility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace torvex {

void PawnVisibility::Awake() {
    // Tracked from the start, so that every answer read later is that of a rendered frame.
    std::vector<engine::Handle<engine::Renderer>> figure;
    for (auto* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        r->TrackVisibility();
        figure.emplace_back(r);
    }
    mFigure.SetMembers(std::move(figure));
}

void PawnVisibility::OnEnable() { mFigure.Join(); }

void PawnVisibility::OnDisable() { mFigure.Leave(); }

bool PawnVisibility::IsVisible() const {
    if (mFigure.unseenInLastFrame()) return false;
    for (const auto& r : mFigure.members())
        if (r && r->isVisible()) return true;
    return false;
}

}  // namespace torvex
