/*
 * Rotates hits through a shared ring of marks. Awake adds a mark to the ring and OnDestroy takes
 * it out; ShowHit lights the next one and flags it, and LateUpdate clears that flag or hides the
 * mark.
 */
#include "game/hud/HitUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace torvex {

void HitUI::Awake() {
    mImage = engine::Handle<engine::ui::Image>(GetComponentInChildren<engine::ui::Image>(true));
    sHitUIs->emplace_back(this);
    if (mImage) mImage->SetEnabled(false);
}

void HitUI::OnDestroy() {
    auto& marks = *sHitUIs;
    marks.erase(std::remove_if(marks.begin(), marks.end(), [this](const auto& m) { return !m || m.Is(this); }),
                marks.end());
}

void HitUI::ShowHit(float angle, float alpha) {
    auto& marks = *sHitUIs;
    if (marks.empty()) return;
    // The ring may have shrunk since the last call: index 2 with two marks left restarts at 0.
    if (*sIdx >= marks.size()) *sIdx = 0;
    HitUI* mark = marks[*sIdx].get();
    *sIdx = (*sIdx + 1) % marks.size();
    if (!mark) return;
    if (engine::ui::Image* image = mark->mImage.get()) {
        image->SetEnabled(true);
        image->color.a = alpha;
    }
    mark->transform().SetLocalEulerAngles(engine::Vector3(0.f, 0.f, angle));
    mark->mWasDrawn = true;
}

void HitUI::HideAll() {
    for (const auto& mark : *sHitUIs)
        if (mark && mark->mImage) mark->mImage->SetEnabled(false);
}

void HitUI::LateUpdate() {
    if (!mWasDrawn && mImage) mImage->SetEnabled(false);
    // Cleared every frame, so a mark stays visible only while ShowHit keeps reaching it.
    mWasDrawn = false;
}

}  // namespace torvex
