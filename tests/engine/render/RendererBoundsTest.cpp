/*
 * Compares MeshRenderer::bounds() bit for bit with a box the tests work out themselves from
 * localToWorldMatrix() and the mesh's local bounds. ThroughMatrix builds the expected box and
 * SameBits compares it one component at a time. The poses come in three groups: hand-picked ones
 * under a parent, tiny mesh edits made after the box has already been read once, and 200 seeded
 * random ones without a parent.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// The box around the local box carried through the object's world matrix, corner by corner: what the
// renderer's world box must hold.
Bounds ThroughMatrix(const Matrix4x4& m, const Bounds& local) {
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    // Each world half-width adds up what the three local half-widths contribute along that axis. A
    // box with extents (2, 0.5, 0.5) turned 90 degrees about Y gets about 0.5 on X and 2 on Z. Abs
    // keeps a mirrored or turned axis from subtracting. Float sums depend on their order, so
    // adding x, then y, then z is part of the expected bits.
    for (int row = 0; row < 3; ++row)
        world.extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                             Mathf::Abs(m(row, 2)) * local.extents.z;
    return world;
}

// Stricter than ==: 0.f and -0.f compare equal as floats but differ here, while a NaN matches a
// NaN with the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The visibility pass decides with these boxes, so they are the matrix's to the last bit, not nearly.
TEST(RendererBounds, WorldBoxIsTheWorldMatrixBoxToTheBit) {
    struct Case {
        const char* what;
        Vector3 parentPosition, parentEuler, parentScale;
        Vector3 localPosition, localEuler;
        Vector3 meshCenter, meshSize;
    };
    // A turned child under an unevenly scaled parent gets a sheared world matrix, which one
    // position, rotation and scale cannot express. The third case covers that; the fourth has a
    // negative scale on one axis.
    const Case cases[] = {
        {"at rest", {}, {}, Vector3::one, {}, {}, {}, Vector3::one},
        {"a part off its bone's centre", {0.3f, 0.95f, -2.f}, {0.f, 37.f, 0.f}, Vector3::one, {0.f, 0.08f, 0.f},
         {12.f, -5.f, 3.f}, {0.f, 0.1f, 0.f}, {0.3f, 0.22f, 0.18f}},
        {"turned on every axis, scaled unevenly", {1.f, -2.f, 3.f}, {33.f, 71.f, -128.f}, {2.f, 0.5f, 3.f},
         {0.2f, -0.7f, 1.1f}, {-80.f, 15.f, 95.f}, {0.05f, -0.3f, 0.4f}, {0.16f, 0.06f, 0.9f}},
        {"mirrored", {-4.f, 0.f, 6.f}, {0.f, 180.f, 0.f}, {-1.f, 1.f, 1.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 45.f},
         {0.1f, 0.f, 0.f}, {1.f, 2.f, 0.5f}},
    };
    ClientHarness clients{1};
    for (const Case& c : cases) {
        auto& parent = GameObject::Create("Bone");
        parent.transform().SetPosition(c.parentPosition);
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        parent.transform().SetLocalScale(c.parentScale);
        auto& part = GameObject::Create("Part", &parent.transform());
        part.transform().SetLocalPosition(c.localPosition);
        part.transform().SetLocalEulerAngles(c.localEuler);
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box(c.meshSize);
        // Must follow the assignment above, which replaces the whole mesh, centre included.
        renderer.mesh.center = c.meshCenter;

        const Bounds got = renderer.bounds();
        const Bounds want = ThroughMatrix(renderer.localToWorldMatrix(), renderer.mesh.bounds());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(SameBits(got.center[axis], want.center[axis])) << c.what << ", centre axis " << axis;
            EXPECT_TRUE(SameBits(got.extents[axis], want.extents[axis])) << c.what << ", extent axis " << axis;
        }
    }
}

// The kept world box is renewed by any change of the local box, however small, and a part sitting on
// its bone without a pose of its own gets the same box as through its matrix.
TEST(RendererBounds, AKeptWorldBoxFollowsTheSmallestChangeOfTheLocalBox) {
    struct Case {
        const char* what;
        Vector3 centerNudge, sizeNudge;
    };
    // Floats near 0.22 lie about 1.5e-8 apart, so adding a millionth really changes the stored
    // size. A check with a tolerance of 1e-5 would accept the old box.
    const Case cases[] = {
        {"centre moved by a millionth", {1e-6f, 0.f, -1e-6f}, {}},
        {"grown by a millionth", {}, {0.f, 1e-6f, 0.f}},
    };
    ClientHarness clients{1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& bone = GameObject::Create("Bone");
        bone.transform().SetPosition({0.3f, 0.95f, -2.f});
        bone.transform().SetLocalEulerAngles({12.f, 37.f, -5.f});
        auto& part = GameObject::Create("Part", &bone.transform());
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box({0.3f, 0.22f, 0.18f});
        renderer.mesh.center = {0.f, 0.1f, 0.f};
        (void)renderer.bounds();   // kept from here on
        // The mesh fields are written directly, with no call that tells the renderer, so bounds()
        // has to notice the change by itself.
        renderer.mesh.center += c.centerNudge;
        renderer.mesh.size += c.sizeNudge;
        const Bounds got = renderer.bounds();
        const Bounds want = ThroughMatrix(renderer.localToWorldMatrix(), renderer.mesh.bounds());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(SameBits(got.center[axis], want.center[axis])) << "centre axis " << axis;
            EXPECT_TRUE(SameBits(got.extents[axis], want.extents[axis])) << "extent axis " << axis;
        }
    }
}

// The same, over many seeded poses: turned every way, scaled unevenly and mirrored, boxes off centre.
TEST(RendererBounds, SeededPosesGiveTheWorldMatrixBoxToTheBit) {
    ClientHarness clients{1};
    Random::InitState(20261230);
    // C++ leaves the order of the three draws, being constructor arguments, to the compiler, so
    // the same seed may give them to different axes elsewhere. The comparison does not depend on
    // which pose comes out.
    auto any = [](float reach) { return Vector3(Random::Range(-reach, reach), Random::Range(-reach, reach), Random::Range(-reach, reach)); };
    for (int i = 0; i < 200; ++i) {
        auto& part = GameObject::Create("Part");
        part.transform().SetLocalPosition(any(50.f));
        part.transform().SetLocalEulerAngles(any(180.f));
        // Each scale component lies between -3 and 3; an odd number of negative ones mirrors the
        // object.
        part.transform().SetLocalScale(any(3.f));
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box(any(2.f));
        renderer.mesh.center = any(1.f);
        const Bounds got = renderer.bounds();
        const Bounds want = ThroughMatrix(renderer.localToWorldMatrix(), renderer.mesh.bounds());
        for (int axis = 0; axis < 3; ++axis) {
            // ASSERT ends the test at the first mismatch, and the message names the pose, which
            // the fixed seed brings back on the next run.
            ASSERT_TRUE(SameBits(got.center[axis], want.center[axis])) << "pose " << i << ", centre axis " << axis;
            ASSERT_TRUE(SameBits(got.extents[axis], want.extents[axis])) << "pose " << i << ", extent axis " << axis;
        }
    }
}

}  // namespace
