/*
 * Computes a mask's clip box from its world corners, or a default Rect without a RectTransform.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectMask::ClipRect() const {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    // Starts from a real corner, since starting at zero would stretch the box to the origin.
    Vector2 lo(corners[0].x, corners[0].y), hi = lo;
    for (const Vector3& c : corners) {
        lo = Vector2::Min(lo, Vector2(c.x, c.y));
        hi = Vector2::Max(hi, Vector2(c.x, c.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine::ui
