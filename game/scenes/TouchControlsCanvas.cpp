#include "game/scenes/TouchControlsCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/StickArea.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/foundation/TouchJoystick.h"
#include "game/scenes/TouchControlsLayout.h"

namespace torvex {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using Layout = TouchControlsLayout;

// A rectangle stretched between two anchor points of its parent.
RectTransform& Stretched(RectTransform& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax) {
    auto& rt = RectTransform::Create(name, &parent.transform());
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(Vector2::zero);
    rt.SetAnchoredPosition(Vector2::zero);
    return rt;
}

RectTransform& Placed(RectTransform& parent, const std::string& name, const Layout::Placement& placement) {
    auto& rt = RectTransform::Create(name, &parent.transform());
    rt.SetAnchors(placement.anchor, placement.anchor);
    rt.SetSizeDelta(placement.size);
    rt.SetAnchoredPosition(placement.centre);
    return rt;
}

engine::ui::Image& Paint(RectTransform& rt, const Color& color) {
    auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
}

// A pad that takes fingers but draws nothing: a fully transparent image is hit, not drawn.
void Invisible(RectTransform& rt) { Paint(rt, Color::clear); }

// The stick is hidden until a finger lands in the area (StickArea). Its thumb is centred in it.
TouchJoystick& BuildStick(RectTransform& root) {
    auto& area = Stretched(root, "StickArea", Layout::kStickAreaMin, Layout::kStickAreaMax);
    Invisible(area);

    auto& rest = Placed(area, "StickRest", Layout::kStickRest);
    Paint(rest, Layout::kStickRestColor).raycastTarget = false;
    auto& restThumb = Placed(rest, "StickRestThumb", {{0.5f, 0.5f}, Vector2::zero, {Layout::kThumbSize, Layout::kThumbSize}});
    Paint(restThumb, Layout::kStickRestThumbColor).raycastTarget = false;

    // Anchored at the area's pivot (its centre), where StickArea measures the finger from.
    auto& stickRect = Placed(area, "Stick", {{0.5f, 0.5f}, Vector2::zero, Layout::kStickRest.size});
    Paint(stickRect, Layout::kStickColor).raycastTarget = false;
    auto& thumb = Placed(stickRect, "Thumb", {{0.5f, 0.5f}, Vector2::zero, {Layout::kThumbSize, Layout::kThumbSize}});
    Paint(thumb, Layout::kThumbColor).raycastTarget = false;

    auto& stick = stickRect.gameObject().AddComponent<TouchJoystick>();
    stick._thumb = &thumb;
    stick._horizontalAxisName = "Horizontal";
    stick._verticalAxisName = "Vertical";
    area.gameObject().AddComponent<StickArea>()._stick = &stick;
    return stick;
}

void BuildButton(RectTransform& root, const Layout::Button& entry, TouchArea& lookPad) {
    auto& rt = Placed(root, std::string(entry.name) + "Button", entry.placement);
    Paint(rt, entry.color);
    auto& button = rt.gameObject().AddComponent<TouchButton>();
    button._buttonName = std::string(entry.name);
    if (entry.turnsView) button._bubbleTarget = &lookPad;

    auto& labelRect = Stretched(rt, "Label", Vector2::zero, Vector2::one);
    auto& label = labelRect.gameObject().AddComponent<engine::ui::Text>();
    label.text = std::string(entry.label);
    label.fontSize = static_cast<int>(entry.placement.size.x * Layout::kLabelSize);
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    label.color = Layout::kLabelColor;
    label.raycastTarget = false;
}

}  // namespace

TouchInput& TouchControlsCanvas::Build(engine::GameObject& root) {
    auto& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Layout::kReferenceResolution;
    scaler.matchWidthOrHeight = 1.f;

    // Drawn and hit in this order, so the buttons lie over the look pad.
    auto& lookPadRect = Stretched(canvasRect, "LookPad", Layout::kLookPadMin, Layout::kLookPadMax);
    Invisible(lookPadRect);
    auto& lookPad = lookPadRect.gameObject().AddComponent<TouchArea>();
    BuildStick(canvasRect);
    for (const Layout::Button& entry : Layout::kButtons) BuildButton(canvasRect, entry, lookPad);

    // Last: the controls wake before it hides the canvas, as they would on a canvas placed in a scene.
    return root.AddComponent<TouchInput>();
}

void TouchControlsCanvas::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root); });
}

TouchInput& TouchControlsCanvas::Create(engine::Transform* parent) {
    engine::GameObject& root = engine::Instantiate(kTemplate, engine::Vector3::zero, engine::Quaternion::identity, parent);
    return *root.GetComponent<TouchInput>();
}

}  // namespace torvex
