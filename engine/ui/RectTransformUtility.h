#pragma once
#include "engine/math/Vector2.h"

namespace engine::ui {

class RectTransform;

// Conversions between screen points and rectangles on screen canvases (world units are screen pixels,
// so no camera is involved).
class RectTransformUtility {
public:
    // The point of the rectangle's plane under `screenPoint`, in the rectangle's local space (relative to
    // its pivot, before rotation and scale). False when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    // Minimum edges inclusive, maximum edges exclusive (like Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
};

}  // namespace engine::ui
