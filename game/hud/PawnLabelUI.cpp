/*
 * Hands out name labels from a shared list and keeps each one over its target on the canvas. Awake
 * registers a label and switches it off; ShowLabel picks one and Show switches it on; LateUpdate
 * then places it each frame and switches it off once its target is gone. A label counts as free as
 * soon as its target handle is empty, so nothing has to be returned by hand.
 */
#include "game/hud/PawnLabelUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Layers.h"

namespace torvex {

void PawnLabelUI::Awake() {
    mRect = engine::Handle<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    if (auto* canvas = GetComponentInParent<engine::ui::Canvas>())
        mCanvasRect = engine::Handle<engine::ui::RectTransform>(&canvas->rectTransform());
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    mText = engine::Handle<engine::ui::Text>(GetComponent<engine::ui::Text>());
    transform().SetAsFirstSibling();
    sAllLabels->emplace_back(this);
    gameObject().SetActive(false);
}

void PawnLabelUI::OnDestroy() {
    // Handles whose label no longer exists are swept out along with this one.
    std::erase_if(*sAllLabels, [this](const engine::Handle<PawnLabelUI>& l) { return l.Is(this) || !l; });
}

bool PawnLabelUI::ShowLabel(engine::Transform* target, const std::string& text, const engine::Color& color, bool isEnemy) {
    PawnLabelUI* chosen = nullptr;
    // Labels already on this target are searched before free ones, so a repeated call updates the
    // text in place and the target does not get a second label.
    for (const auto& handle : *sAllLabels)
        if (PawnLabelUI* label = handle.get(); label && target && label->mTarget.Is(target)) {
            chosen = label;
            break;
        }
    if (!chosen)
        for (const auto& handle : *sAllLabels)
            if (PawnLabelUI* label = handle.get(); label && !label->mTarget) {
                chosen = label;
                break;
            }
    // Every label busy with another target: this one goes without, rather than taking a label away.
    if (!chosen) return false;
    chosen->Show(target, text, color, isEnemy);
    return true;
}

void PawnLabelUI::Show(engine::Transform* target, const std::string& text, const engine::Color& color, bool isEnemy) {
    // Drawn anew for each showing, so labels shown in the same frame do not all cast their lines
    // in the same later frame.
    mCheckDelay = engine::Random::Range(kMinCheckDelay, kMaxCheckDelay);
    mTarget = engine::Handle<engine::Transform>(target);
    if (engine::ui::Text* label = mText.get()) {
        label->supportRichText = false;   // a name is shown as typed
        label->text = text;
        label->color = color;
    }
    mIsEnemy = isEnemy;
    gameObject().SetActive(true);
}

void PawnLabelUI::LateUpdate() {
    const engine::Transform* target = mTarget.get();
    if (!target) {
        gameObject().SetActive(false);
        return;
    }
    // The main camera is looked up again whenever the stored one is gone; until there is one, the
    // label stays where it was.
    if (!mCamera) mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    const engine::Camera* camera = mCamera.get();
    engine::ui::RectTransform* rect = mRect.get();
    if (!camera || !rect) return;
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 at = target->position();
    const engine::Vector3 viewport = camera->WorldToViewportPoint(at);
    const bool inFront = viewport.z >= 0.f;
    // Squares are compared to spare a root: at a distance of 19 this is 361 < 400 and the name
    // shows, at exactly 20 it does not.
    const bool near = (at - eye).sqrMagnitude() < kShowDistance * kShowDistance;
    const engine::ui::RectTransform* canvas = mCanvasRect.get();
    if (!mHidden && inFront && near && canvas) {
        const engine::Vector2 size = canvas->size();
        // Viewport coordinates are fractions of the screen: (0.5, 0.25) on a canvas of 1920 by
        // 1080 gives (960, 270).
        rect->SetAnchoredPosition(engine::Vector2(viewport.x * size.x, viewport.y * size.y));
    } else {
        // Parked off screen rather than deactivated, because LateUpdate must go on running to
        // bring the label back.
        rect->SetAnchoredPosition(engine::Vector2(kParkedCoordinate, kParkedCoordinate));
    }
    const float now = engine::Time::time();
    // The last check time starts at the lowest float, so the first frame in front of the camera
    // checks at once. The result is kept in mHidden and takes effect from the next frame's
    // placement.
    if (inFront && now - mLastVisibilityCheckTime >= mCheckDelay) {
        mHidden = mIsEnemy && engine::Physics::Linecast(eye, at, Layers::DefaultMask());
        mLastVisibilityCheckTime = now;
    }
}

}  // namespace torvex
