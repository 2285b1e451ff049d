#include "game/hud/LabelSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Layers.h"

namespace torvex {

namespace {
// Room for a full room of pawns and the training bots before the list has to grow.
constexpr std::size_t kExpectedLabels = 16;
}  // namespace

void LabelSystem::Park(engine::ui::RectTransform& label) {
    label.SetAnchoredPosition(engine::Vector2(HiddenPosition.x, HiddenPosition.y));
}

void LabelSystem::Awake() {
    if (engine::ui::RectTransform* label = _labelTemplate.get())
        mCanvas = engine::Handle<engine::ui::Canvas>(label->GetComponentInParent<engine::ui::Canvas>());
    mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    mLabelAnchors.reserve(kExpectedLabels);
}

bool LabelSystem::IsRegistered(const LabelAnchor& anchor) const {
    return std::any_of(mLabelAnchors.begin(), mLabelAnchors.end(),
                       [&](const engine::Handle<LabelAnchor>& a) { return a.Is(&anchor); });
}

void LabelSystem::AddLabel(LabelAnchor& anchor) {
    if (IsRegistered(anchor)) RemoveLabel(anchor);
    anchor.MaxDistanceFromCamera = kLabelRange;
    anchor.MaxSqrDistanceFromCamera = kLabelRange * kLabelRange;
    mLabelAnchors.emplace_back(&anchor);
}

void LabelSystem::RefreshLabel(LabelAnchor& anchor, const std::string& text, const engine::Color& color,
                               bool hideBehindWalls) {
    if (!enabled()) return;
    if (!anchor.LabelRect) {
        const engine::ui::RectTransform* labelTemplate = _labelTemplate.get();
        if (!labelTemplate) return;
        engine::GameObject& label = engine::ui::Prototype::Clone(labelTemplate->gameObject(), labelTemplate->transform().parent());
        label.SetActive(true);
        anchor.LabelRect = engine::Handle<engine::ui::RectTransform>(label.GetComponent<engine::ui::RectTransform>());
        // Off screen until the next placement puts it over its pawn.
        if (anchor.LabelRect) Park(*anchor.LabelRect);
    }
    engine::ui::RectTransform* label = anchor.LabelRect.get();
    if (!label) return;
    if (auto* caption = label->GetComponentInChildren<engine::ui::Text>(true)) {
        // A nickname is the player's own text: markup in it shows as typed, never as colours.
        caption->supportRichText = false;
        caption->text = text;
        caption->color = color;
    }
    if (auto* image = label->GetComponentInChildren<engine::ui::Image>(true)) image->color = color;
    anchor.HideBehindWalls = hideBehindWalls;
}

void LabelSystem::RemoveLabel(LabelAnchor& anchor) {
    if (engine::ui::RectTransform* label = anchor.LabelRect.get()) engine::Object::Destroy(label->gameObject());
    anchor.LabelRect.Reset();
    // Anchors destroyed without a removal go too, so the list never keeps dead entries.
    std::erase_if(mLabelAnchors, [&](const engine::Handle<LabelAnchor>& a) { return a.Is(&anchor) || !a; });
}

void LabelSystem::HideLabel(LabelAnchor& anchor) {
    if (engine::ui::RectTransform* label = anchor.LabelRect.get()) Park(*label);
}

std::optional<engine::Vector2> LabelSystem::WorldToScreen(const engine::Camera& camera, const engine::Vector3& world,
                                                          float scaleFactor) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    if (!(screen.z >= 0.f) || !(scaleFactor > 0.f)) return std::nullopt;
    return engine::Vector2(screen.x / scaleFactor, screen.y / scaleFactor);
}

bool LabelSystem::IsPointBehindWall(const engine::Vector3& cameraPosition, const engine::Vector3& targetPosition) {
    return engine::Physics::Linecast(cameraPosition, targetPosition, Layers::DefaultMask());
}

void LabelSystem::LateUpdate() {
    if (!mCamera) mCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    const engine::Camera* camera = mCamera.get();
    if (!camera) return;
    const engine::ui::Canvas* canvas = mCanvas.get();
    const float scaleFactor = canvas ? canvas->scaleFactor() : 1.f;
    const engine::Vector3 eye = camera->transform().position();
    const float now = engine::Time::time();
    int wallTests = 0;
    // The labels are siblings under the template's parent: its rectangle is placed (with everything above
    // it) once for all of them, where placing each label on its own would walk up and place it again.
    // Placing a label moves nothing above it.
    const engine::Transform* placedParent = nullptr;
    const engine::ui::RectTransform* parentRect = nullptr;
    engine::Vector2 parentSize;
    bool parentPlaced = false;
    const auto place = [&](engine::ui::RectTransform& label, const engine::Vector2& position) {
        const engine::Transform* parent = label.transform().parent();
        if (!parentPlaced || parent != placedParent) {
            placedParent = parent;
            parentRect = label.parentRect();
            if (parentRect) parentRect->UpdatePlacement();
            parentSize = parentRect ? parentRect->size() : engine::Vector2::zero;
            parentPlaced = true;
        }
        label.SetAnchoredPositionUnder(parentRect, parentSize, position);
    };

    for (const engine::Handle<LabelAnchor>& handle : mLabelAnchors) {
        LabelAnchor* anchor = handle.get();
        engine::ui::RectTransform* label = anchor ? anchor->LabelRect.get() : nullptr;
        if (!label) continue;
        const engine::Vector3 at = anchor->transform().position();
        const bool inRange = (at - eye).sqrMagnitude() <= anchor->MaxSqrDistanceFromCamera;
        const std::optional<engine::Vector2> screen = WorldToScreen(*camera, at, scaleFactor);

        // Due tests past this frame's budget wait, untested, for a later frame.
        if (inRange && !ForceShowAll && wallTests < kWallTestsPerFrame && anchor->HideBehindWalls && screen &&
            now >= anchor->NextRaycast) {
            anchor->BehindWall = IsPointBehindWall(eye, at);
            anchor->NextRaycast = now + kWallTestInterval;
            ++wallTests;
        }

        const bool hidden = !ForceShowAll && (!inRange || (anchor->BehindWall && anchor->HideBehindWalls));
        place(*label, !hidden && screen ? *screen : engine::Vector2(HiddenPosition.x, HiddenPosition.y));
    }
}

}  // namespace torvex
