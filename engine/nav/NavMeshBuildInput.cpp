/*
 * Gathers the geometry for a mesh build as one vertex array and one array of index triples into
 * it. Plain triangles keep the winding the caller gave them, while boxes and ramps are split into
 * flat faces that AddOutwardFace turns outward and cuts into triangles. Calls append, so shapes
 * pile up until Clear.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {

void NavMeshBuildInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Read before the insert, so it is the index of `a`: with 6 vertices stored, the new triangle
    // is 6, 7, 8.
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
}

void NavMeshBuildInput::AddTriangles(std::span<const Vector3> vertices, std::span<const int> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("navigation input: " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of three");
    // All indices are checked before anything is appended, so a throw leaves the input as it was.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
            throw std::invalid_argument("navigation input: triangle index " + std::to_string(i) + " is " +
                                        std::to_string(triangles[i]) + ", outside the " +
                                        std::to_string(vertices.size()) + " vertices");
    // The caller's indices count from its own first vertex; with 10 vertices already stored, index
    // 2 becomes 12.
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : triangles) triangles_.push_back(first + index);
}

void NavMeshBuildInput::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size) {
    const Quaternion r = rotation.normalized();
    const Vector3 h(Mathf::Abs(size.x) * 0.5f, Mathf::Abs(size.y) * 0.5f, Mathf::Abs(size.z) * 0.5f);
    auto corner = [&](float sx, float sy, float sz) { return center + r * Vector3(sx * h.x, sy * h.y, sz * h.z); };
    // Each face as four corners going round it; AddOutwardFace picks the winding.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            std::array<Vector3, 4> face;
            const std::array<std::array<float, 2>, 4> around{{{-1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}}};
            for (int i = 0; i < 4; ++i) {
                float s[3];
                s[axis] = side;
                // The other two axes follow cyclically, so axis 1 fills s[1], then s[2] and s[0].
                // `around` walks the rim without crossing the face, as the fan in AddOutwardFace
                // needs.
                s[(axis + 1) % 3] = around[i][0];
                s[(axis + 2) % 3] = around[i][1];
                face[i] = corner(s[0], s[1], s[2]);
            }
            AddOutwardFace(face, center);
        }
}

void NavMeshBuildInput::AddRamp(const Vector3& position, const Quaternion& rotation, const Vector3& size) {
    const Quaternion r = rotation.normalized();
    // `position` is the centre of the base, not of the solid: the slope climbs from height 0 at
    // -hz to `top` at +hz.
    const float hx = Mathf::Abs(size.x) * 0.5f, hz = Mathf::Abs(size.z) * 0.5f, top = Mathf::Abs(size.y);
    auto at = [&](float x, float y, float z) { return position + r * Vector3(x, y, z); };
    const Vector3 backLeft = at(-hx, 0.f, -hz), backRight = at(hx, 0.f, -hz);     // the low edge
    const Vector3 frontLeft = at(-hx, 0.f, hz), frontRight = at(hx, 0.f, hz);
    const Vector3 topLeft = at(-hx, top, hz), topRight = at(hx, top, hz);         // the high edge
    // The mean of the triangular profile's corners: heights 0, 0, top give top / 3, and depths
    // -hz, hz, hz give hz / 3.
    const Vector3 centroid = at(0.f, top / 3.f, hz / 3.f);
    AddOutwardFace(std::array{backLeft, backRight, frontRight, frontLeft}, centroid);
    AddOutwardFace(std::array{frontLeft, frontRight, topRight, topLeft}, centroid);
    AddOutwardFace(std::array{backLeft, backRight, topRight, topLeft}, centroid);
    AddOutwardFace(std::array{backLeft, frontLeft, topLeft}, centroid);
    AddOutwardFace(std::array{backRight, frontRight, topRight}, centroid);
}

void NavMeshBuildInput::Clear() {
    vertices_.clear();
    triangles_.clear();
}

void NavMeshBuildInput::AddOutwardFace(std::span<const Vector3> corners, const Vector3& solidCenter) {
    Vector3 faceCenter;
    for (const Vector3& c : corners) faceCenter += c;
    faceCenter /= static_cast<float>(corners.size());
    // Clockwise seen from the front is Cross(b - a, c - a) pointing out of the front, with the
    // engine's component cross product.
    const Vector3 turn = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // A negative dot means the first three corners turn to face the solid's inside. One test
    // serves the whole face, so its corners must be flat and convex.
    const bool reversed = Vector3::Dot(turn, faceCenter - solidCenter) < 0.f;
    // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3), three give one triangle.
    // Swapping the last two corners flips the winding.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        if (reversed) AddTriangle(corners[0], corners[i + 1], corners[i]);
        else AddTriangle(corners[0], corners[i], corners[i + 1]);
    }
}

}  // namespace engine
