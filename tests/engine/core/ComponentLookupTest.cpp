#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// An interface that is not a component, so that it sits away from the start of the objects that have it.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};

class Plain : public Component {};
class Derived final : public Plain {};
class Marked final : public Behaviour, public Tagged {};
class OtherMarked final : public Component, public Tagged {
public:
    OtherMarked() { tag = 9; }
};

class ComponentLookup : public ::testing::Test {
protected:
    ClientHarness clients{1};
};

// Look-ups are asked the same questions every frame and answer from what they learnt the first time:
// every answer, the first and the repeated, must be the one a cast gives, including the adjusted address
// of a class that is not the component's first base.
TEST_F(ComponentLookup, AnswersAsACastDoesTheFirstTimeAndEveryTimeAfter) {
    GameObject& a = GameObject::Create("a");
    Derived& derived = a.AddComponent<Derived>();
    Marked& marked = a.AddComponent<Marked>();
    GameObject& b = GameObject::Create("b");
    Plain& plain = b.AddComponent<Plain>();
    OtherMarked& other = b.AddComponent<OtherMarked>();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a.GetComponent<Plain>(), &derived);
        EXPECT_EQ(a.GetComponent<Derived>(), &derived);
        EXPECT_EQ(a.GetComponent<Behaviour>(), &marked);
        EXPECT_EQ(a.GetComponent<Tagged>(), static_cast<Tagged*>(&marked));
        EXPECT_NE(static_cast<void*>(a.GetComponent<Tagged>()), static_cast<void*>(&marked));
        EXPECT_EQ(a.GetComponent<Tagged>()->tag, 7);
        EXPECT_EQ(a.GetComponent<OtherMarked>(), nullptr);

        EXPECT_EQ(b.GetComponent<Plain>(), &plain);
        EXPECT_EQ(b.GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b.GetComponent<Behaviour>(), nullptr);
        EXPECT_EQ(b.GetComponent<Tagged>(), static_cast<Tagged*>(&other));
        EXPECT_EQ(b.GetComponent<Tagged>()->tag, 9);
        EXPECT_EQ(b.GetComponent<Transform>(), &b.transform());
        EXPECT_EQ(b.GetComponents<Component>().size(), 3u);
        EXPECT_EQ(plain.GetComponent<OtherMarked>(), &other);
        EXPECT_EQ(b.GetComponent<const Tagged>(), static_cast<const Tagged*>(&other));
    }
}

TEST_F(ComponentLookup, PassesOverAComponentWhoseDestructionWasAskedFor) {
    GameObject& go = GameObject::Create("go");
    Marked& first = go.AddComponent<Marked>();
    Marked& second = go.AddComponent<Marked>();
    ASSERT_EQ(go.GetComponent<Tagged>(), static_cast<Tagged*>(&first));

    Object::Destroy(&first);
    EXPECT_EQ(go.GetComponent<Tagged>(), static_cast<Tagged*>(&second));
    EXPECT_EQ(go.GetComponent<Marked>(), &second);
    EXPECT_EQ(go.GetComponents<Tagged>(), (std::vector<Tagged*>{&second}));
}

TEST_F(ComponentLookup, EveryComponentReachesItsObjectsTransform) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    const Component& added = child.AddComponent<Plain>();
    EXPECT_EQ(&added.transform(), &child.transform());
    EXPECT_EQ(&child.transform().transform(), &child.transform());
    EXPECT_EQ(added.transform().parent(), &parent.transform());
}

}  // namespace
