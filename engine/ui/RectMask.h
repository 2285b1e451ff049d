#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine::ui {

// Clips everything below its object to its object's rectangle: graphics are drawn only inside it and
// pointer hits outside it pass through them. Masks nest: a graphic under several is clipped to the
// overlap of all of them. A scroll view puts one on its viewport so that content scrolled out of view
// can neither be seen nor pressed.
class RectMask final : public Behaviour {
public:
    // The object's rectangle as an axis-aligned box in world space (screen pixels on a screen canvas);
    // a rotated rectangle clips to the box around it.
    Rect ClipRect() const;
};

}  // namespace engine::ui
