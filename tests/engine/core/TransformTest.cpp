#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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

// What depends on offsets and scales alone reads the offset stamp: it must move with every change of
// their bits or of the parent, and stays while a transform is only turned or given the bits it has.
TEST(OffsetStamp, MovesWithTheOffsetScaleOrParentOnly) {
    struct Case {
        std::string what;
        std::function<void(Chain&)> apply;
        bool moves;
    };
    const Quaternion turn = Quaternion(0.1f, 0.2f, 0.f, 0.9f).normalized();
    const Case cases[] = {
        {"moved", [](Chain& c) { c.middle.transform().SetLocalPosition({2.f, 0.f, 0.f}); }, true},
        {"set where it is", [](Chain& c) { c.middle.transform().SetLocalPosition({0.f, 1.f, 0.5f}); }, false},
        {"a zero's sign flipped", [](Chain& c) { c.middle.transform().SetLocalPosition({-0.f, 1.f, 0.5f}); }, true},
        {"turned", [&](Chain& c) { c.middle.transform().SetLocalRotation(turn); }, false},
        {"turned by angles", [](Chain& c) { c.middle.transform().SetLocalEulerAngles({5.f, 0.f, 0.f}); }, false},
        {"turned, normalised already", [&](Chain& c) { c.middle.transform().SetLocalNormalizedRotation(turn); }, false},
        {"turned in place at once", [](Chain& c) {
             c.middle.transform().SetLocalPositionAndRotation({0.f, 1.f, 0.5f}, Quaternion::Euler(0.f, 10.f, 0.f));
         }, false},
        {"moved and turned at once", [](Chain& c) {
             c.middle.transform().SetLocalPositionAndRotation({0.f, 2.f, 0.5f}, Quaternion::Euler(0.f, 10.f, 0.f));
         }, true},
        {"turned in place, normalised already", [&](Chain& c) {
             c.middle.transform().SetLocalPositionAndNormalizedRotation({0.f, 1.f, 0.5f}, turn);
         }, false},
        {"moved and turned, normalised already", [&](Chain& c) {
             c.middle.transform().SetLocalPositionAndNormalizedRotation({0.f, 1.f, 0.75f}, turn);
         }, true},
        {"scaled", [](Chain& c) { c.middle.transform().SetLocalScale({1.f, 2.f, 1.f}); }, true},
        {"scaled as it is", [](Chain& c) { c.middle.transform().SetLocalScale(Vector3::one); }, false},
        {"moved in the world", [](Chain& c) { c.middle.transform().SetPosition({3.f, -1.f, 2.f}); }, true},
        {"translated", [](Chain& c) { c.middle.transform().Translate({0.f, 1.f, 0.f}); }, true},
        {"turned in the world", [&](Chain& c) { c.middle.transform().SetRotation(turn); }, false},
        {"rotated", [](Chain& c) { c.middle.transform().Rotate({0.f, 30.f, 0.f}); }, false},
        {"looking at a point", [](Chain& c) { c.middle.transform().LookAt({10.f, 0.f, 10.f}); }, false},
        {"the parent moved", [](Chain& c) { c.root.transform().SetPosition({7.f, 0.f, 0.f}); }, false},
        {"the parent scaled", [](Chain& c) { c.root.transform().SetLocalScale({1.f, 1.f, 3.f}); }, false},
        {"given its own parent again", [](Chain& c) { c.middle.transform().SetParent(&c.root.transform()); }, false},
        {"below its own child (refused)", [](Chain& c) { c.middle.transform().SetParent(&c.leaf.transform()); }, false},
        {"moved to the front of its siblings", [](Chain& c) { c.middle.transform().SetAsFirstSibling(); }, false},
        {"under another, local values kept", [](Chain& c) { c.middle.transform().SetParent(&c.other.transform(), false); }, true},
        {"to the root, world pose kept", [](Chain& c) { c.middle.transform().SetParent(nullptr, true); }, true},
    };
    struct FreshChain : Chain {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshChain chain;
        const unsigned before = chain.middle.transform().offsetStamp();
        const unsigned belowRoot = chain.root.transform().offsetsBelowStamp();
        c.apply(chain);
        EXPECT_EQ(chain.middle.transform().offsetStamp() != before, c.moves);
        // The root above (or, once moved away, above before) counts it alike.
        EXPECT_EQ(chain.root.transform().offsetsBelowStamp() != belowRoot, c.moves);
    }
}

// Whatever the transforms go through, a stamp that stayed means offset and scale bits and a parent that
// stayed: the transform's own, or those of every transform below (before or after) for the count below.
TEST_F(Chain, AnOffsetStampThatStayedMeansTheSameOffsetScaleAndParent) {
    Random::InitState(20261230);
    Transform* const transforms[] = {&root.transform(), &middle.transform(), &leaf.transform(), &other.transform()};
    auto pick = [](const std::vector<float>& values) { return values[Random::Range(0, static_cast<int>(values.size()))]; };
    const std::vector<float> values = {0.f, -0.f, 1.f, 0.5f, 2.f};   // few, so that sets often repeat the bits
    auto vector = [&] { return Vector3(pick(values), pick(values), pick(values)); };
    struct Seen {
        Vector3 position, scale;
        const Transform* parent;
        unsigned stamp, below;
        std::vector<const Transform*> above;
    };
    auto see = [](const Transform& t) {
        Seen s{t.localPosition(), t.localScale(), t.parent(), t.offsetStamp(), t.offsetsBelowStamp(), {}};
        for (const Transform* a = t.parent(); a; a = a->parent()) s.above.push_back(a);
        return s;
    };
    auto alike = [](const Seen& a, const Seen& b) {
        return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
               std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 && a.parent == b.parent;
    };
    auto below = [](const Seen& s, const Transform* t) { return std::find(s.above.begin(), s.above.end(), t) != s.above.end(); };
    int stayedBelow = 0;
    for (int step = 0; step < 2000; ++step) {
        Seen before[4];
        for (int i = 0; i < 4; ++i) before[i] = see(*transforms[i]);
        Transform& t = *transforms[Random::Range(0, 4)];
        switch (Random::Range(0, 7)) {
            case 0: t.SetLocalPosition(vector()); break;
            case 1: t.SetLocalScale(vector()); break;
            case 2: t.SetLocalPositionAndRotation(vector(), Quaternion::Euler(vector() * 40.f)); break;
            case 3: t.SetLocalPositionAndNormalizedRotation(vector(), Quaternion::Euler(vector() * 40.f)); break;
            case 4: t.SetLocalRotation(Quaternion::Euler(vector() * 40.f)); break;
            case 5: t.SetPosition(vector()); break;
            default: t.SetParent(transforms[Random::Range(0, 4)], Random::Range(0, 2) == 0); break;
        }
        Seen after[4];
        for (int i = 0; i < 4; ++i) after[i] = see(*transforms[i]);
        for (int i = 0; i < 4; ++i) {
            if (after[i].stamp == before[i].stamp) {
                ASSERT_TRUE(alike(before[i], after[i])) << "step " << step << ", transform " << i;
            }
            if (after[i].below != before[i].below) continue;
            for (int j = 0; j < 4; ++j)
                if (below(before[j], transforms[i]) || below(after[j], transforms[i])) {
                    ASSERT_TRUE(alike(before[j], after[j])) << "step " << step << ", transform " << j << " below " << i;
                    ++stayedBelow;
                }
        }
    }
    EXPECT_GT(stayedBelow, 100);   // the count below was put to the test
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

// A point brought into a transform's own units is the plain formula's, to the bit, for every pose:
// unnormalised, zero and undefined rotations, zero, negative-zero and infinite scales among them.
TEST(InversePoint, IsThePlainFormulasToTheBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    auto plain = [](const Vector3& p, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        const Vector3 v = Quaternion::Inverse(rotation) * (p - position);
        auto safe = [](float n, float d) { return d != 0.f ? n / d : 0.f; };
        return Vector3(safe(v.x, scale.x), safe(v.y, scale.y), safe(v.z, scale.z));
    };
    ClientHarness clients{1};
    auto& object = GameObject::Create("Object");
    Transform& t = object.transform();
    Random::InitState(20261230);
    const std::vector<float> odd = {0.f, -0.f, 1.f, -1.f, 1e-30f, 1e30f, inf, -inf, nan};
    auto any = [&](float reach) {
        // Mostly ordinary numbers, now and then one of the odd ones.
        return Random::Range(0, 6) == 0 ? odd[Random::Range(0, static_cast<int>(odd.size()))] : Random::Range(-reach, reach);
    };
    for (int i = 0; i < 4000; ++i) {
        const Vector3 position(any(50.f), any(50.f), any(50.f));
        const Quaternion rotation(any(1.f), any(1.f), any(1.f), any(1.f));   // kept as given, unnormalised
        const Vector3 scale(any(3.f), any(3.f), any(3.f));
        const Vector3 p(any(50.f), any(50.f), any(50.f));
        t.SetLocalPositionAndNormalizedRotation(position, i % 3 == 0 ? rotation.normalized() : rotation);
        t.SetLocalScale(scale);
        const Vector3 got = t.InverseTransformPoint(p);
        const Vector3 want = plain(p, t.position(), t.rotation(), t.lossyScale());
        ASSERT_TRUE(SameBits(got.x, want.x) && SameBits(got.y, want.y) && SameBits(got.z, want.z))
            << "case " << i << ": " << got.x << " " << got.y << " " << got.z << " vs " << want.x << " " << want.y << " " << want.z;
    }
    // A zero rotation (no norm) turns by its conjugate alone.
    t.SetLocalPositionAndNormalizedRotation({1.f, 2.f, 3.f}, Quaternion(0.f, 0.f, 0.f, 0.f));
    t.SetLocalScale({2.f, 0.f, -0.f});
    const Vector3 zero = t.InverseTransformPoint({5.f, 5.f, 5.f});
    EXPECT_TRUE(SameBits(zero.y, 0.f) && SameBits(zero.z, 0.f));
}

}  // namespace
