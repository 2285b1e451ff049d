/*
 * Follows the view axis from a screen point to the rectangle's plane, then takes the hit into the
 * rectangle's local space. The containment test reuses this mapping and compares the result with
 * the local rect.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    rect.UpdatePlacement();
    const Transform& t = rect.transform();
    // A screen point is a line along the view axis; the rectangle may be tilted out of the screen plane.
    const Plane plane(t.rotation() * Vector3::back, t.position());
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.f);
    const float along = Vector3::Dot(Vector3::forward, plane.normal);
    // No single crossing exists here and the division below would blow up; localPoint is left
    // unwritten.
    if (Mathf::Abs(along) < 1e-6f) return false;
    // For an unrotated plane at z = 5, the distance is 5 and along is -1, so the step forward is
    // 5.
    const Vector3 onPlane = origin + Vector3::forward * (-plane.GetDistanceToPoint(origin) / along);
    const Vector3 local = t.InverseTransformPoint(onPlane);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace engine::ui
