#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// A triangle list with every distinct corner (position and normal, bit for bit) stored once.
struct IndexedTriangles {
    std::vector<MeshVertex> corners;
    std::vector<std::uint32_t> indices;   // three per triangle, into corners
    bool flat = false;                    // every triangle has one normal at all its corners
};

// Triangle lists of the primitive shapes, in the object's own space (engine axes: left-handed, Y up).
// Every triangle winds counter-clockwise as seen from outside, which is OpenGL's default front face once
// the engine's view and projection have been applied (they mirror nothing).
class PrimitiveMeshes {
public:
    // Unit shapes filling the box from -0.5 to 0.5 on each axis; the renderer scales them by Mesh::size.
    static std::vector<MeshVertex> Box();
    // Wedge whose top rises from the bottom at -Z to the top at +Z.
    static std::vector<MeshVertex> Ramp();
    static std::vector<MeshVertex> Sphere(int slices = 20, int stacks = 12);
    // Flat in the XY plane, facing -Z.
    static std::vector<MeshVertex> Quad();
    // A capsule of its real size, upright along Y and centred on the origin: its caps do not stretch
    // with the height, so it is not a unit shape. A height below the diameter gives a sphere.
    static std::vector<MeshVertex> Capsule(float radius, float height, int slices = 20, int capStacks = 6);

    // The list's corners shared between its triangles: a software renderer runs the vertex stage once per
    // corner handed to it, so a sphere's corners, each in six triangles, cost six times less indexed.
    static IndexedTriangles Indexed(const std::vector<MeshVertex>& triangles);

    // Appends a triangle with a flat normal, reordered when needed so that it faces along `normal`.
    static void AddTriangle(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
                            const Vector3& normal);
};

}  // namespace engine
