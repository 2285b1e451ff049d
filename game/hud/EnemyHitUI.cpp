/*
 * Runs one reusable hit label: TryEmitScoreLabel claims it, LateUpdate projects the target's
 * position plus a rising offset onto the canvas, and GoIdle releases it. Start has to run before
 * the first claim, because it looks up the camera, canvas and text.
 */
#include "game/hud/EnemyHitUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace torvex {

void EnemyHitUI::Start() {
    mStarted = true;
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    if (auto* canvas = GetComponentInParent<engine::ui::Canvas>())
        mCanvasRect = engine::Handle<engine::ui::RectTransform>(&canvas->rectTransform());
    mText = engine::Handle<engine::ui::Text>(GetComponent<engine::ui::Text>());
    mRect = engine::Handle<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    SetEnabled(false);
    if (auto* text = mText.get()) text->text = "Hit";
}

bool EnemyHitUI::TryEmitScoreLabel(engine::Transform* target) {
    // A label disabled before its Start ran would look idle but have no camera or canvas yet;
    // mStarted keeps it from being claimed.
    if (enabled() || !mStarted) return false;
    mTarget = engine::Handle<engine::Transform>(target);
    // The height falls between 1.2 and 1.8 units above the target, and the sideways shift within
    // 0.2, so repeated hits on one target do not all start at the same spot.
    const float up = 1.5f + engine::Random::Range(-0.3f, 0.3f);   // the vertical value is drawn first
    const float right = engine::Random::Range(-0.2f, 0.2f);
    mOffset = engine::Vector3::up * up + engine::Vector3::right * right;
    mEndTime = engine::Time::time() + kLifetime;
    if (auto* text = mText.get()) text->SetEnabled(true);
    SetEnabled(true);
    return true;
}

void EnemyHitUI::GoIdle() {
    SetEnabled(false);
    if (auto* text = mText.get()) text->SetEnabled(false);
    mTarget = nullptr;
    mEndTime = std::numeric_limits<float>::max();
}

void EnemyHitUI::LateUpdate() {
    const engine::Transform* target = mTarget.get();
    const engine::Camera* camera = mCamera.get();
    if (!target || !camera) {
        GoIdle();
        return;
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target->position() + mOffset);
    // A negative depth puts the point behind the camera, where its projected position means
    // nothing on screen, so the label is given up early.
    if (viewport.z < 0.f) {
        GoIdle();
        return;
    }
    if (engine::ui::RectTransform* rect = mRect.get(); rect && mCanvasRect) {
        const engine::Vector2 size = mCanvasRect->size();
        // Scales the viewport fraction to canvas units: on an 800 by 600 canvas, (0.5, 0.25)
        // becomes (400, 150).
        rect->SetAnchoredPosition(engine::Vector2(viewport.x * size.x, viewport.y * size.y));
    }
    // Over its one second the label gains about 0.5 units, so one that starts at 1.5 ends near 2.0
    // above the target.
    mOffset = mOffset + engine::Vector3::up * (kRiseSpeed * engine::Time::deltaTime());
    if (engine::Time::time() > mEndTime) GoIdle();
}

}  // namespace torvex
