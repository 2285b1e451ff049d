#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/ui/Image.h"

namespace torvex {

// One mark of the screen's ring of hit directions. The local pawn's hit indicator draws each recent
// hit into the next mark every frame; a mark not drawn in a frame hides in that frame's late step.
// The ring is every mark that woke, in wake order, and outlives scenes.
class HitUI final : public engine::Behaviour {
public:
    // Shows the next mark of the ring for this frame, turned `angle` degrees about the view axis, at
    // `alpha` opacity. Nothing without marks.
    static void ShowHit(float angle, float alpha);
    static void HideAll();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::Image> mImage;
    bool mWasDrawn = false;

    static inline engine::PerClient<std::vector<engine::Handle<HitUI>>> sHitUIs;
    static inline engine::PerClient<std::size_t> sIdx{std::size_t{0}};
};

}  // namespace torvex
