#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p with Dot(normal, p) + distance == 0; the normal side is the positive side.
struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.f;

    Plane() = default;
    Plane(const Vector3& normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
    Plane(const Vector3& normal_, const Vector3& point)
        : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.f; }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

    // enter is the distance along the ray to the plane. False when the ray is parallel (enter 0) or
    // the plane is behind the origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        if (Mathf::Approximately(along, 0.f)) {
            enter = 0.f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.f;
    }
};

}  // namespace engine
