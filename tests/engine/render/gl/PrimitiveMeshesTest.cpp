/*
 * Checks the built-in shapes as bare vertex lists, three vertices to a triangle, without any GL
 * context. One test compares winding, normals and overall size, one feeds single triangles in both
 * directions, and one turns the lists into indexed corners and back. The first two share a helper
 * that derives the facing of a triangle from the order of its corners alone, so a wrong stored
 * normal cannot hide a wrong winding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/math/Bounds.h"
#include "engine/render/gl/PrimitiveMeshes.h"

using namespace engine;

namespace {

// In the engine's left-handed space a triangle that OpenGL takes as front-facing (counter-clockwise on
// screen) has the usual cross product of its edges pointing into the surface.
Vector3 WindingNormal(const MeshVertex* t) {
    // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1), so the result is
    // (0,0,-1): the triangle faces back.
    return -Vector3::Cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

Bounds BoxOf(const std::vector<MeshVertex>& mesh) {
    // Grows from the first vertex rather than the origin, which might lie outside the mesh. The
    // mesh must not be empty, which the caller asserts first.
    Bounds box(mesh.front().position, Vector3::zero);
    for (const MeshVertex& v : mesh) box.Encapsulate(v.position);
    return box;
}

}  // namespace

TEST(PrimitiveMeshes, EveryTriangleFacesOutwardsAndTheShapeFillsItsBox) {
    const struct {
        const char* name;
        std::vector<MeshVertex> mesh;
        // Expected extent on each axis. A capsule is never shorter than its two round ends: radius
        // 0.5 with height 0.4 still measures 1 in y.
        Vector3 size;
    } shapes[] = {
        {"box", PrimitiveMeshes::Box(), Vector3::one},
        {"ramp", PrimitiveMeshes::Ramp(), Vector3::one},
        {"sphere", PrimitiveMeshes::Sphere(), Vector3::one},
        {"quad", PrimitiveMeshes::Quad(), Vector3(1.f, 1.f, 0.f)},
        {"capsule", PrimitiveMeshes::Capsule(0.4f, 1.8f), Vector3(0.8f, 1.8f, 0.8f)},
        {"squat capsule", PrimitiveMeshes::Capsule(0.5f, 0.4f), Vector3(1.f, 1.f, 1.f)},
    };
    for (const auto& s : shapes) {
        ASSERT_FALSE(s.mesh.empty()) << s.name;
        // The loop below reads t[1] and t[2] without a check, so a leftover vertex would send it
        // past the end.
        ASSERT_EQ(s.mesh.size() % 3, 0u) << s.name;
        const Bounds box = BoxOf(s.mesh);
        EXPECT_NEAR(box.size().x, s.size.x, 1e-3f) << s.name;
        EXPECT_NEAR(box.size().y, s.size.y, 1e-3f) << s.name;
        EXPECT_NEAR(box.size().z, s.size.z, 1e-3f) << s.name;
        for (std::size_t i = 0; i < s.mesh.size(); i += 3) {
            const MeshVertex* t = &s.mesh[i];
            // Left unnormalised because only the sign of the products below matters.
            const Vector3 normal = t[0].normal + t[1].normal + t[2].normal;
            EXPECT_GT(Vector3::Dot(WindingNormal(t), normal), 0.f) << s.name << " triangle " << i / 3 << " winds inwards";
            // Every shape is convex around the middle of its box, so outward normals point away from it (the
            // ramp's slope passes through the middle).
            const Vector3 centroid = (t[0].position + t[1].position + t[2].position) / 3.f;
            // The quad has no depth: its centre lies in its own plane, so the direction away from
            // the centre says nothing about it.
            if (s.size.z > 0.f) {
                // On the ramp's slope the exact product is 0, and rounding may push it slightly
                // below.
                EXPECT_GE(Vector3::Dot(centroid - box.center, normal), -1e-6f) << s.name << " triangle " << i / 3;
            }
        }
    }
}

TEST(PrimitiveMeshes, AddTriangleReordersCornersToFaceTheGivenNormal) {
    std::vector<MeshVertex> out;
    const Vector3 a(0.f, 0.f, 0.f), b(1.f, 0.f, 0.f), c(0.f, 1.f, 0.f);
    PrimitiveMeshes::AddTriangle(out, a, b, c, Vector3::back);
    // Same corners, opposite normal: in the order a, b, c they face back, so this call has to swap
    // two of them.
    PrimitiveMeshes::AddTriangle(out, a, b, c, Vector3::forward);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_GT(Vector3::Dot(WindingNormal(&out[0]), Vector3::back), 0.f);
    EXPECT_GT(Vector3::Dot(WindingNormal(&out[3]), Vector3::forward), 0.f);
    EXPECT_TRUE(PrimitiveMeshes::Capsule(0.f, 1.f).empty()) << "no radius, no capsule";
}

// Indexing stores each corner once and hands back the very same triangles; only shapes of flat faces
// are flat, whose corners then carry their face's normal.
TEST(PrimitiveMeshes, IndexedCornersGiveBackTheSameTrianglesAndTellFlatShapes) {
    const struct {
        const char* name;
        std::vector<MeshVertex> mesh;
        // Exact count for flat shapes, where corners are shared within a face but not across an
        // edge: 6 faces of 4 make 24 for the box, 2 triangles and 3 rectangles make 18 for the
        // ramp. 0 means no exact count is checked.
        std::size_t corners;
        bool flat;
    } shapes[] = {
        {"box", PrimitiveMeshes::Box(), 24, true},
        {"ramp", PrimitiveMeshes::Ramp(), 18, true},
        {"quad", PrimitiveMeshes::Quad(), 4, true},
        {"sphere", PrimitiveMeshes::Sphere(), 0, false},
        {"capsule", PrimitiveMeshes::Capsule(0.4f, 1.8f), 0, false},
        {"nothing", {}, 0, false},
    };
    for (const auto& s : shapes) {
        const IndexedTriangles indexed = PrimitiveMeshes::Indexed(s.mesh);
        EXPECT_EQ(indexed.flat, s.flat) << s.name;
        ASSERT_EQ(indexed.indices.size(), s.mesh.size()) << s.name;
        if (s.corners > 0) {
            EXPECT_EQ(indexed.corners.size(), s.corners) << s.name;
        } else if (!s.mesh.empty()) {
            EXPECT_LT(indexed.corners.size() * 4, s.mesh.size()) << s.name << ": corners shared by several triangles";
        }
        for (std::size_t i = 0; i < s.mesh.size(); ++i) {
            ASSERT_LT(indexed.indices[i], indexed.corners.size()) << s.name;
            const MeshVertex& corner = indexed.corners[indexed.indices[i]];
            // Compares bytes, not values, so even 0 and -0 would count as different.
            EXPECT_EQ(std::memcmp(&corner, &s.mesh[i], sizeof corner), 0) << s.name << " corner " << i;
        }
    }
}
