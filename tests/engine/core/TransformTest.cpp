#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The world pose composed from the local values alone, root first.
Pose Composed(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose p = Composed(*t.parent());
    const Vector3 s = p.scale, l = t.localPosition(), ls = t.localScale();
    return {p.position + p.rotation * Vector3(s.x * l.x, s.y * l.y, s.z * l.z), p.rotation * t.localRotation(),
            Vector3(s.x * ls.x, s.y * ls.y, s.z * ls.z)};
}

void ExpectSame(const Vector3& a, const Vector3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

void ExpectSame(const Quaternion& a, const Quaternion& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

// A root with a child and a grandchild, turned and scaled, and an object beside them.
class Chain : public ::testing::Test {
public:
    Chain() {
        root.transform().SetLocalPosition({1.f, 2.f, 3.f});
        root.transform().SetLocalEulerAngles({10.f, 30.f, 0.f});
        root.transform().SetLocalScale({2.f, 2.f, 2.f});
        middle.transform().SetLocalPosition({0.f, 1.f, 0.5f});
        middle.transform().SetLocalEulerAngles({0.f, -45.f, 20.f});
        leaf.transform().SetLocalPosition({0.25f, 0.f, 1.f});
        leaf.transform().SetLocalScale({1.f, 0.5f, 1.f});
    }
    ClientHarness clients{1};
    // Public, so that the table of changes below can reach them.
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root.transform());
    GameObject& leaf = GameObject::Create("Leaf", &middle.transform());
    GameObject& other = GameObject::Create("Other");
};

// The pose read from a transform is the one its chain composes to, whatever changed above it since the
// last read: the world pose it keeps never goes stale.
TEST_F(Chain, AWorldPoseReadAgainFollowsEveryChangeAbove) {
    struct Change {
        std::string what;
        std::function<void(Chain&)> apply;
    };
    const Change changes[] = {
        {"root moves", [](Chain& c) { c.root.transform().SetPosition({-4.f, 0.f, 7.f}); }},
        {"root turns", [](Chain& c) { c.root.transform().SetLocalEulerAngles({0.f, 90.f, 0.f}); }},
        {"root scales", [](Chain& c) { c.root.transform().SetLocalScale({1.f, 3.f, 0.5f}); }},
        {"middle moves", [](Chain& c) { c.middle.transform().SetLocalPosition({2.f, 0.f, 0.f}); }},
        {"middle posed at once", [](Chain& c) {
             c.middle.transform().SetLocalPositionAndRotation({0.f, 1.5f, -1.f}, Quaternion(0.1f, 0.2f, 0.f, 0.9f));
         }},
        {"leaf moves itself", [](Chain& c) { c.leaf.transform().SetPosition({5.f, 5.f, 5.f}); }},
        {"middle goes under another", [](Chain& c) { c.middle.transform().SetParent(&c.other.transform(), false); }},
        {"the other parent moves", [](Chain& c) { c.other.transform().SetPosition({0.f, -3.f, 1.f}); }},
        {"middle goes to the root", [](Chain& c) { c.middle.transform().SetParent(nullptr, true); }},
    };
    other.transform().SetLocalEulerAngles({0.f, 0.f, 45.f});
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)leaf.transform().position();   // read before the change, so a kept pose would be stale
        change.apply(*this);
        const Pose want = Composed(leaf.transform());
        ExpectSame(leaf.transform().position(), want.position);
        ExpectSame(leaf.transform().lossyScale(), want.scale);
        ExpectSame(leaf.transform().rotation(), want.rotation);
    }
}

// Bodies and colliders tell by the version whether a pose may have changed since they placed it.
TEST_F(Chain, TheWorldVersionChangesOnlyWhenSomethingAboveOrTheTransformChanged) {
    const unsigned start = leaf.transform().worldVersion();
    other.transform().SetPosition({9.f, 9.f, 9.f});
    EXPECT_EQ(leaf.transform().worldVersion(), start);
    root.transform().SetPosition({0.f, 0.f, 1.f});
    const unsigned afterRoot = leaf.transform().worldVersion();
    EXPECT_NE(afterRoot, start);
    EXPECT_EQ(leaf.transform().worldVersion(), afterRoot);
    leaf.transform().SetLocalRotation(Quaternion::Euler(0.f, 5.f, 0.f));
    EXPECT_NE(leaf.transform().worldVersion(), afterRoot);
}

// Alike to the last bit (a zero's sign included); NaNs count as alike, whatever their payload.
bool SameBits(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameBits(const Pose& got, const Pose& want) {
    const float g[] = {got.position.x, got.position.y, got.position.z, got.rotation.x, got.rotation.y,
                       got.rotation.z, got.rotation.w, got.scale.x,    got.scale.y,    got.scale.z};
    const float w[] = {want.position.x, want.position.y, want.position.z, want.rotation.x, want.rotation.y,
                       want.rotation.z, want.rotation.w, want.scale.x,    want.scale.y,    want.scale.z};
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(SameBits(g[i], w[i])) << "component " << i << ": " << g[i] << " vs " << w[i];
}

Pose Read(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

// A child never given a pose of its own (a figure's drawn part on its bone) may take its parent's pose
// instead of composing it, but only where that is the composed pose to the bit: zeros whose sign the
// products would flip and infinities that turn into NaN must still come out as composing makes them.
TEST(UnposedChild, TakesTheComposedWorldPoseToTheBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Case cases[] = {
        {"turned on every axis", {0.3f, 0.95f, -2.f}, Quaternion(0.1f, -0.3f, 0.2f, 0.9f), Vector3::one},
        {"turned about one axis only", {1.f, 2.f, 3.f}, Quaternion(0.f, 0.38f, 0.f, 0.92f), Vector3::one},
        {"negative zeros", {-0.f, 1.f, -0.f}, Quaternion(-0.f, -0.6f, -0.f, 0.8f), Vector3::one},
        {"at the origin, unturned", Vector3::zero, Quaternion::identity, Vector3::one},
        {"mirrored and flattened", {-4.f, 0.5f, 6.f}, Quaternion(0.5f, 0.5f, -0.5f, 0.5f), {-1.f, 0.f, 2.f}},
        {"a tiny number", {1e-42f, 1.f, 1.f}, Quaternion(0.1f, 0.2f, 0.3f, 0.9f), Vector3::one},
        {"infinitely scaled", {1.f, 1.f, 1.f}, Quaternion(0.1f, 0.2f, 0.3f, 0.9f), {inf, 1.f, 1.f}},
        {"infinitely far", {inf, 1.f, 1.f}, Quaternion(0.1f, 0.2f, 0.3f, 0.9f), Vector3::one},
    };
    ClientHarness clients{1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& bone = GameObject::Create("Bone");
        auto& part = GameObject::Create("Part", &bone.transform());
        auto& posed = GameObject::Create("Posed", &bone.transform());
        posed.transform().SetLocalPosition(Vector3::zero);   // posed, though to the same values
        bone.transform().SetLocalPosition(c.position);
        bone.transform().SetLocalRotation(c.rotation);
        bone.transform().SetLocalScale(c.scale);
        ExpectSameBits(Read(part.transform()), Composed(part.transform()));
        ExpectSameBits(Read(part.transform()), Read(posed.transform()));
        // Given a pose later, it composes it.
        part.transform().SetLocalPosition({0.f, 0.25f, 0.f});
        ExpectSameBits(Read(part.transform()), Composed(part.transform()));
    }
}

}  // namespace
