#include "game/scenes/SceneWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ScreenFading.h"

namespace torvex {

using engine::Vector2;
using engine::ui::RectTransform;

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
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& SceneWidgets::Fill(RectTransform& parent, const std::string& name) {
    auto& rect = RectTransform::Create(name, &parent.transform());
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
    label.raycastTarget = false;
    return label;
}

engine::GameObject& SceneWidgets::Panel(RectTransform& parent, const std::string& name, const std::string& caption,
                                        Vector2 anchor, Vector2 position, Vector2 size, engine::Color color) {
    auto& rect = Place(parent, name, anchor, position, size);
    rect.gameObject().AddComponent<engine::ui::Image>().color = color;
    Label(rect, "Caption", caption, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), size);
    return rect.gameObject();
}

ScreenFading& SceneWidgets::Fader(engine::Scene& scene) {
    auto& canvas = RootCanvas(scene, "ScreenFading", 100);
    auto& fader = canvas.gameObject().AddComponent<ScreenFading>();
    auto& panel = Fill(canvas, "Panel");
    auto& cover = panel.gameObject().AddComponent<engine::ui::Image>();
    cover.color = engine::Color(0.f, 0.f, 0.f, 1.f);
    fader._panel = &cover;
    auto spinner = [&](const char* name, float x) -> engine::ui::Image& {
        auto& image = Place(panel, name, Vector2(1.f, 0.f), Vector2(x, 40.f), Vector2(48.f, 48.f))
                          .gameObject().AddComponent<engine::ui::Image>();
        image.color = engine::Color(1.f, 1.f, 1.f, 0.8f);
        return image;
    };
    fader._progress = &spinner("Spinner", -40.f);
    fader._progress2 = &spinner("Spinner2", -100.f);
    fader.TipText = &Label(panel, "Tip", "Tip: crouch behind cover while you reload.", Vector2(0.5f, 0.f),
                           Vector2(0.f, 40.f), Vector2(1000.f, 40.f), 22);
    return fader;
}

}  // namespace torvex
