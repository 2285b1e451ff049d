#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace torvex {

class ScreenFading;

// The small pieces the flow's scenes are made of: a root canvas scaled from 1280x720, rectangles
// placed by anchor, labels, pressable panels, sliders, text fields and the one screen fader.
class SceneWidgets {
public:
    SceneWidgets() = delete;

    static engine::ui::RectTransform& RootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
    // A rectangle of `size` whose pivot sits at `anchor` of the parent, moved by `position`.
    static engine::ui::RectTransform& Place(engine::ui::RectTransform& parent, const std::string& name,
                                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    // A rectangle filling its parent.
    static engine::ui::RectTransform& Fill(engine::ui::RectTransform& parent, const std::string& name);
    static engine::ui::Text& Label(engine::ui::RectTransform& parent, const std::string& name, const std::string& text,
                                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize = 28);
    // A coloured panel with a caption that pointer events hit; the caller adds the button behaviour.
    static engine::GameObject& Panel(engine::ui::RectTransform& parent, const std::string& name, const std::string& caption,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                     engine::Color color);
    // A horizontal slider from `minValue` to `maxValue`: a track that takes presses and drags, the fill
    // up to the value and a handle at it.
    static engine::ui::Slider& Slider(engine::ui::RectTransform& parent, const std::string& name, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size, engine::Vector2 range);
    // A one-line text field on a dark box; `hint` shows while the text is empty.
    static engine::ui::InputField& TextField(engine::ui::RectTransform& parent, const std::string& name,
                                             engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                             const std::string& hint, int fontSize = 28);
    // The process's full-screen cover; a scene loaded later builds another, which gives way to the first.
    static ScreenFading& Fader(engine::Scene& scene);
};

}  // namespace torvex
