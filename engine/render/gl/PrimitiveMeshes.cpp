#include "engine/render/gl/PrimitiveMeshes.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// In a left-handed space a triangle that winds counter-clockwise seen from outside has the usual cross
// product of its edges pointing inwards.
bool FacesAlong(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& normal) {
    return Vector3::Dot(Vector3::Cross(b - a, c - a), normal) <= 0.f;
}

void AddQuad(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal) {
    PrimitiveMeshes::AddTriangle(out, a, b, c, normal);
    PrimitiveMeshes::AddTriangle(out, a, c, d, normal);
}

// A smooth triangle: each corner keeps its own normal; the winding follows the average one. Triangles
// without area (at the poles, or where the two caps of a squat capsule meet) are left out.
void AddSmooth(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    if (Vector3::Cross(b.position - a.position, c.position - a.position).sqrMagnitude() < 1e-12f) return;
    const Vector3 n = a.normal + b.normal + c.normal;
    if (FacesAlong(a.position, b.position, c.position, n)) {
        out.insert(out.end(), {a, b, c});
    } else {
        out.insert(out.end(), {a, c, b});
    }
}

// Point on a sphere of `radius` around `centre` at latitude `lat` (-pi/2 bottom .. pi/2 top) and longitude `lon`.
MeshVertex SpherePoint(const Vector3& centre, float radius, float lat, float lon) {
    const Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    return {centre + n * radius, n};
}

}  // namespace

void PrimitiveMeshes::AddTriangle(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
                                  const Vector3& normal) {
    if (FacesAlong(a, b, c, normal)) {
        out.insert(out.end(), {{a, normal}, {b, normal}, {c, normal}});
    } else {
        out.insert(out.end(), {{a, normal}, {c, normal}, {b, normal}});
    }
}

std::vector<MeshVertex> PrimitiveMeshes::Box() {
    std::vector<MeshVertex> out;
    out.reserve(36);
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            Vector3 n;
            n[axis] = side;
            // Two axes spanning the face.
            Vector3 u, v;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            AddQuad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return out;
}

std::vector<MeshVertex> PrimitiveMeshes::Ramp() {
    std::vector<MeshVertex> out;
    out.reserve(24);
    const float h = 0.5f;
    const Vector3 bl(-h, -h, -h), br(h, -h, -h), fl(-h, -h, h), fr(h, -h, h);   // bottom corners (b = -Z, f = +Z)
    const Vector3 tl(-h, h, h), tr(h, h, h);                                     // the high edge at +Z
    AddQuad(out, bl, br, fr, fl, Vector3::down);
    AddQuad(out, fl, fr, tr, tl, Vector3::forward);
    AddQuad(out, bl, br, tr, tl, Vector3(0.f, 1.f, -1.f).normalized());
    AddTriangle(out, bl, fl, tl, Vector3::left);
    AddTriangle(out, br, fr, tr, Vector3::right);
    return out;
}

std::vector<MeshVertex> PrimitiveMeshes::Sphere(int slices, int stacks) { return Capsule(0.5f, 1.f, slices, stacks / 2); }

std::vector<MeshVertex> PrimitiveMeshes::Quad() {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    AddQuad(out, {-h, -h, 0.f}, {h, -h, 0.f}, {h, h, 0.f}, {-h, h, 0.f}, Vector3::back);
    return out;
}

std::vector<MeshVertex> PrimitiveMeshes::Capsule(float radius, float height, int slices, int capStacks) {
    std::vector<MeshVertex> out;
    if (!(radius > 0.f) || slices < 3 || capStacks < 1) return out;
    const float half = Mathf::Max(0.f, height * 0.5f - radius);   // half the straight part
    const Vector3 top(0.f, half, 0.f), bottom(0.f, -half, 0.f);
    const float pi = Mathf::PI;
    // Rings from the bottom pole to the top pole; the two rings at the equator are `half` apart.
    std::vector<std::pair<float, Vector3>> rings;   // latitude, centre
    for (int i = 0; i <= capStacks; ++i) rings.push_back({-pi / 2 + pi / 2 * static_cast<float>(i) / capStacks, bottom});
    for (int i = 0; i <= capStacks; ++i) rings.push_back({pi / 2 * static_cast<float>(i) / capStacks, top});
    out.reserve(static_cast<std::size_t>(rings.size() * slices * 6));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < slices; ++s) {
            const float lon0 = 2.f * pi * static_cast<float>(s) / slices, lon1 = 2.f * pi * static_cast<float>(s + 1) / slices;
            const MeshVertex a = SpherePoint(rings[r].second, radius, rings[r].first, lon0);
            const MeshVertex b = SpherePoint(rings[r].second, radius, rings[r].first, lon1);
            const MeshVertex c = SpherePoint(rings[r + 1].second, radius, rings[r + 1].first, lon1);
            const MeshVertex d = SpherePoint(rings[r + 1].second, radius, rings[r + 1].first, lon0);
            AddSmooth(out, a, b, c);
            AddSmooth(out, a, c, d);
        }
    return out;
}

namespace {

// Corners are equal when their bits are: the shapes compute a shared corner the same way each time.
struct CornerKey {
    float v[6];
    bool operator==(const CornerKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};

struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        std::uint32_t bits[6];
        std::memcpy(bits, k.v, sizeof bits);
        std::size_t h = 1469598103934665603ull;
        for (const std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

IndexedTriangles PrimitiveMeshes::Indexed(const std::vector<MeshVertex>& triangles) {
    IndexedTriangles out;
    out.indices.reserve(triangles.size());
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> seen;
    for (const MeshVertex& t : triangles) {
        const CornerKey key{{t.position.x, t.position.y, t.position.z, t.normal.x, t.normal.y, t.normal.z}};
        const auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(out.corners.size()));
        if (added) out.corners.push_back(t);
        out.indices.push_back(it->second);
    }
    out.flat = !triangles.empty();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        out.flat = out.flat && SameBits(triangles[t].normal, triangles[t + 1].normal) && SameBits(triangles[t].normal, triangles[t + 2].normal);
    return out;
}

}  // namespace engine
