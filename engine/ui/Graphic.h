#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::ui {

class Canvas;
class RectTransform;
class Selectable;

// Base of everything drawn on a canvas. It covers its object's RectTransform (one is added when the
// graphic wakes on an object without one). Drawn and hit only while enabled and active, under an enabled
// canvas.
class Graphic : public Behaviour {
public:
    Color color = Color::white;
    // Whether pointer raycasts stop at it.
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) its object, nullptr when there is none.
    Canvas* canvas() const;
    // The state colour of the enabled selectable that targets it (white without one), and the colour it
    // is drawn in: its colour times that tint.
    Color tint() const;
    Color drawColor() const { return color * tint(); }

protected:
    void Awake() override;

private:
    friend class Selectable;
    Handle<Selectable> tintSource_;
};

}  // namespace engine::ui
