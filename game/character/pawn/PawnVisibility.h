#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// Whether any camera currently sees the body's animated model: movement aims only visible remote
// pawns and playback slows down the updates of unseen ones.
class PawnVisibility final : public PawnComponent {
public:
    // True when one of the body's skinned renderers was seen in the last rendered frame.
    bool IsVisible() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> mRenderers;
    // The same renderers, which the visibility pass rules out together while the body is out of sight.
    engine::RendererGroup mFigure;
};

}  // namespace torvex
