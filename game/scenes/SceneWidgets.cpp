/*
 * Assembles UI pieces from rectangles, images and texts so that scene builders need only give
 * positions and sizes. RootCanvas starts a tree, Place and Fill add rectangles to it, and the
 * larger widgets are put together from those two and Label. Within a composite widget, presses are
 * meant for the object that carries the behaviour, so the decorative children have raycasts turned
 * off. References to the new components or objects are returned for the caller to wire up further.
 */
#include "game/scenes/SceneWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/ScreenFading.h"

namespace torvex {

using engine::Vector2;
using engine::ui::RectTransform;

// Returns the rectangle rather than the canvas, since that is what the other helpers take as
// parent; the canvas can be reached through its game object. A higher `sortingOrder` draws above a
// lower one.
RectTransform& SceneWidgets::RootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto& root = scene.CreateObject(name);
    auto& rect = root.AddComponent<RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    scaler.matchWidthOrHeight = 0.5f;
    return rect;
}

RectTransform& SceneWidgets::Place(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                   Vector2 size) {
    auto& rect = RectTransform::Create(name, &parent.transform());
    rect.SetAnchors(anchor, anchor);
    // With the pivot on the anchor, `position` is the distance between matching edges. For anchor
    // (1, 0) and position (-40, 40), the rectangle's right edge lies 40 inside the parent's right
    // edge and its lower edge 40 above the bottom, whatever its size.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& SceneWidgets::Fill(RectTransform& parent, const std::string& name) {
    auto& rect = RectTransform::Create(name, &parent.transform());
    // With the anchors at opposite corners the size delta is added to the parent's size, so zero
    // means an exact fit that follows later resizing.
    rect.SetAnchors(Vector2(0.f, 0.f), Vector2(1.f, 1.f));
    rect.SetSizeDelta(Vector2(0.f, 0.f));
    rect.SetAnchoredPosition(Vector2(0.f, 0.f));
    return rect;
}

engine::ui::Text& SceneWidgets::Label(RectTransform& parent, const std::string& name, const std::string& text,
                                      Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
    auto& label = Place(parent, name, anchor, position, size).gameObject().AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    // Otherwise the text would take the pointer events meant for the panel or field beneath it.
    label.raycastTarget = false;
    return label;
}

// The image makes the panel a target for presses. The object is returned so that the caller can
// add a Button to it, as PickupsSceneBuilder does.
engine::GameObject& SceneWidgets::Panel(RectTransform& parent, const std::string& name, const std::string& caption,
                                        Vector2 anchor, Vector2 position, Vector2 size, engine::Color color) {
    auto& rect = Place(parent, name, anchor, position, size);
    rect.gameObject().AddComponent<engine::ui::Image>().color = color;
    Label(rect, "Caption", caption, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), size);
    return rect.gameObject();
}

// `range.x` is the minimum and `range.y` the maximum. Fill and handle ignore raycasts, so a press
// on either reaches the track, which holds the Slider.
engine::ui::Slider& SceneWidgets::Slider(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                         Vector2 size, Vector2 range) {
    auto& track = Place(parent, name, anchor, position, size);
    track.gameObject().AddComponent<engine::ui::Image>().color = engine::Color(0.15f, 0.17f, 0.22f, 1.f);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.minValue = range.x;
    slider.maxValue = range.y;
    auto& fill = Fill(track, "Fill");
    auto& fillImage = fill.gameObject().AddComponent<engine::ui::Image>();
    fillImage.color = engine::Color(0.85f, 0.45f, 0.1f, 1.f);
    fillImage.raycastTarget = false;
    // Created after the fill, so it is drawn on top of it.
    auto& handle = Fill(track, "Handle");
    // This size is added to the span between the anchors. For a slider 40 high the handle is 24
    // wide once its horizontal anchors meet, and 16 taller than the track while the vertical ones
    // still span it.
    handle.SetSizeDelta(Vector2(size.y * 0.6f, size.y * 0.4f));   // the slider sets the anchors to its value
    auto& handleImage = handle.gameObject().AddComponent<engine::ui::Image>();
    handleImage.color = engine::Color(0.95f, 0.95f, 0.95f, 1.f);
    handleImage.raycastTarget = false;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    return slider;
}

engine::ui::InputField& SceneWidgets::TextField(RectTransform& parent, const std::string& name, Vector2 anchor,
                                                Vector2 position, Vector2 size, const std::string& hint, int fontSize) {
    auto& box = Place(parent, name, anchor, position, size);
    box.gameObject().AddComponent<engine::ui::Image>().color = engine::Color(0.08f, 0.09f, 0.12f, 0.9f);
    auto& field = box.gameObject().AddComponent<engine::ui::InputField>();
    // Leaves a margin of 12 at the left and right; text and hint share this rectangle so that they
    // start at the same place.
    const Vector2 inner(size.x - 24.f, size.y);
    auto& text = Label(box, "Text", "", Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), inner, fontSize);
    text.alignment = engine::ui::TextAnchor::MiddleLeft;
    auto& placeholder = Label(box, "Placeholder", hint, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), inner, fontSize);
    placeholder.alignment = engine::ui::TextAnchor::MiddleLeft;
    placeholder.color = engine::Color(1.f, 1.f, 1.f, 0.45f);
    field.textComponent = &text;
    field.placeholder = &placeholder;
    return field;
}

ScreenFading& SceneWidgets::Fader(engine::Scene& scene) {
    // Order 100 puts the cover above the other canvases built here, such as the service notice at
    // 60.
    auto& canvas = RootCanvas(scene, "ScreenFading", 100);
    auto& fader = canvas.gameObject().AddComponent<ScreenFading>();
    auto& panel = Fill(canvas, "Panel");
    auto& cover = panel.gameObject().AddComponent<engine::ui::Image>();
    // Fully opaque from the start, so the screen is black until the fader changes it.
    cover.color = engine::Color(0.f, 0.f, 0.f, 1.f);
    fader._panel = &cover;
    auto spinner = [&](const char* name, float x) -> engine::ui::Image& {
        auto& image = Place(panel, name, Vector2(1.f, 0.f), Vector2(x, 40.f), Vector2(48.f, 48.f))
                          .gameObject().AddComponent<engine::ui::Image>();
        image.color = engine::Color(1.f, 1.f, 1.f, 0.8f);
        return image;
    };
    // Each is 48 wide and measured from the right edge: the first covers 40 to 88, the second 100
    // to 148, leaving 12 between them.
    fader._progress = &spinner("Spinner", -40.f);
    fader._progress2 = &spinner("Spinner2", -100.f);
    fader.TipText = &Label(panel, "Tip", "Tip: crouch behind cover while you reload.", Vector2(0.5f, 0.f),
                           Vector2(0.f, 40.f), Vector2(1000.f, 40.f), 22);
    return fader;
}

}  // namespace torvex
