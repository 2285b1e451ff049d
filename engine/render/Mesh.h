#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Ramp, Quad };

// A primitive shape that a renderer draws, in its object's own space. `size` is the full extent of the
// shape along each axis, so the shape's box is always Bounds(center, size).
struct Mesh {
    MeshShape shape = MeshShape::Box;
    Vector3 size = Vector3::one;
    Vector3 center = Vector3::zero;

    static Mesh Box(const Vector3& size) { return {MeshShape::Box, size, Vector3::zero}; }
    static Mesh Sphere(float diameter) { return {MeshShape::Sphere, Vector3(diameter, diameter, diameter), Vector3::zero}; }
    // Upright along Y; the height includes both caps.
    static Mesh Capsule(float radius, float height) {
        return {MeshShape::Capsule, Vector3(2.f * radius, height, 2.f * radius), Vector3::zero};
    }
    // A wedge whose top rises from 0 at -Z to size.y at +Z, standing on the object's pivot.
    static Mesh Ramp(const Vector3& size) { return {MeshShape::Ramp, size, Vector3(0.f, size.y * 0.5f, 0.f)}; }
    // Flat in the XY plane, facing -Z (towards a camera that looks along +Z at it).
    static Mesh Quad(float width, float height) { return {MeshShape::Quad, Vector3(width, height, 0.f), Vector3::zero}; }

    Bounds bounds() const { return Bounds(center, size); }
};

}  // namespace engine
