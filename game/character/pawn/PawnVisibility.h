#pragma once
#include "engine/render/RendererGroup.h"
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
    // The body's skinned renderers, which the visibility pass rules out together while it is out of sight.
    engine::RendererGroup mFigure;
};

}  // namespace torvex
