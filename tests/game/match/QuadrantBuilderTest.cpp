// The map-making components: the quarter copier with its selectors, and the logged level limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "game/foundation/SceneNames.h"
#include "game/match/InvisibleWall.h"
#include "game/match/LevelLimits.h"
#include "game/match/QuadrantBuilder.h"
#include "game/match/QuadrantSelector.h"
#include "game/match/SpawnPoint.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

// Names the template and also the object made from it, which the clearing test looks up again.
constexpr const char* kQuarter = "TestQuarter";

GameObject& Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

// The three flags say which copies keep the part: q1 for "[auto q1]", and so on. They do not touch
// the hand-built quarter.
void Selector(GameObject& parent, const char* name, bool q1, bool q2, bool q3) {
    auto& s = Child(parent, name).AddComponent<QuadrantSelector>();
    s.q1 = q1;
    s.q2 = q2;
    s.q3 = q3;
}

// A quarter: an Alpha spawn point facing +Z, a light tilted 30 degrees, and parts kept by some copies.
void BuildQuarter(GameObject& root) {
    // The name matters as well as the team: in a Beta copy this point must be called "SpawnBeta0".
    auto& spawn = Child(root, "SpawnAlpha0");
    spawn.AddComponent<SpawnPoint>()._team = Team::Alpha;
    auto& light = Child(root, "Lamp");
    light.transform().SetLocalEulerAngles(Vector3(30.f, 10.f, 0.f));
    light.AddComponent<engine::Light>();
    Selector(root, "OnlyQ1", true, false, false);
    Selector(root, "Q2AndQ3", false, true, true);
    Selector(root, "InNoCopy", false, false, false);
    Child(root, "Wall").AddComponent<InvisibleWall>();
}

GameObject* Copy(const char* name) { return GameObject::Find(name); }
bool Has(GameObject& copy, const char* child) { return copy.transform().Find(child) != nullptr; }
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class Quadrants : public ::testing::Test {
protected:
    Quadrants() {
        engine::Templates::Register(kQuarter, BuildQuarter);
        // The template has to be registered first, because the quarter is made from it by name.
        quarter = &engine::Instantiate(kQuarter, Vector3(1.f, 0.f, 2.f));
        builder = &GameObject::Create("Builder").AddComponent<QuadrantBuilder>();
        // The builder gets both the placed quarter and the name of its template. The copies'
        // positions are counted from the placed one.
        builder->obj = quarter;
        builder->objTemplate = kQuarter;
        // With the quarter at (1, 0, 2), the offsets put copies at x = 1 + 10 = 11 and z = 2 + 20
        // = 22.
        builder->offsetX = 10.f;
        builder->offsetZ = 20.f;
    }
    // Declared first, so that the client exists while the constructor creates objects.
    test::ClientHarness clients;
    GameObject* quarter = nullptr;
    QuadrantBuilder* builder = nullptr;
};

}  // namespace

TEST_F(Quadrants, BuildsThreeMirroredCopiesAndGivesTheSecondHalfToBeta) {
    builder->BuildQuadrants();
    clients.Step();   // destroys of the parts a copy does not keep
    struct Expected {
        const char* name;
        Vector3 position, scale;
        bool beta;
        bool keepsOnlyQ1, keepsQ2AndQ3;
    };
    // q1 is moved and mirrored along x, q2 along z, q3 along both. A negative scale marks the
    // mirrored axis. The two copies moved along z form Beta's half.
    const Expected copies[] = {
        {"[auto q1]", {11.f, 0.f, 2.f}, {-1.f, 1.f, 1.f}, false, true, false},
        {"[auto q2]", {1.f, 0.f, 22.f}, {1.f, 1.f, -1.f}, true, false, true},
        {"[auto q3]", {11.f, 0.f, 22.f}, {-1.f, 1.f, -1.f}, true, false, true},
    };
    for (const Expected& e : copies) {
        GameObject* copy = Copy(e.name);
        ASSERT_NE(copy, nullptr) << e.name;
        ExpectNear(copy->transform().position(), e.position, e.name);
        ExpectNear(copy->transform().localScale(), e.scale, e.name);
        EXPECT_EQ(Has(*copy, "OnlyQ1"), e.keepsOnlyQ1) << e.name;
        EXPECT_EQ(Has(*copy, "Q2AndQ3"), e.keepsQ2AndQ3) << e.name;
        EXPECT_FALSE(Has(*copy, "InNoCopy")) << e.name;
        EXPECT_TRUE(Has(*copy, "Wall")) << e.name << ": what carries no selector stays";

        auto points = copy->GetComponentsInChildren<SpawnPoint>(true);
        ASSERT_EQ(points.size(), 1u) << e.name;
        EXPECT_EQ(points[0]->Team(), e.beta ? Team::Beta : Team::Alpha) << e.name;
        EXPECT_EQ(points[0]->gameObject().name(), e.beta ? "SpawnBeta0" : "SpawnAlpha0") << e.name;
        // DeltaAngle folds the angle into -180 to 180, and fabs makes -180 and 180 count as the
        // same half turn.
        const float yaw = engine::Mathf::DeltaAngle(0.f, points[0]->transform().localEulerAngles().y);
        EXPECT_NEAR(std::fabs(yaw), e.beta ? 180.f : 0.f, 1e-3f) << e.name << ": Beta's points are turned about the up axis";

        auto* light = copy->GetComponentInChildren<engine::Light>(true);
        ASSERT_NE(light, nullptr);
        // Folded the same way: a pitch stored as 330 reads as -30, the value expected in Beta's
        // copies.
        const float pitch = engine::Mathf::DeltaAngle(0.f, light->transform().localEulerAngles().x);
        EXPECT_NEAR(pitch, e.beta ? -30.f : 30.f, 1e-3f) << e.name;
    }
    // "OnlyQ1" and "InNoCopy" are gone from some or all copies, so finding them here shows that
    // the selectors act on the copies alone.
    EXPECT_NE(quarter->transform().Find("OnlyQ1"), nullptr) << "the hand-built quarter is left as it is";
    EXPECT_NE(quarter->transform().Find("InNoCopy"), nullptr);
}

TEST_F(Quadrants, BuildingAgainReplacesTheCopiesAndClearingRemovesEveryOne) {
    builder->BuildQuadrants();
    clients.Step();
    builder->BuildQuadrants();
    // Destroyed objects go during the step. Counting before it could still find the copies of the
    // first build.
    clients.Step();
    for (const char* name : {"[auto q1]", "[auto q2]", "[auto q3]"}) {
        int count = 0;
        // Counts over all transforms, because Find gives a single object and would hide a second
        // copy of the same name.
        for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(true))
            if (t->gameObject().name() == name) ++count;
        EXPECT_EQ(count, 1) << name;
    }
    GameObject::Create("[auto q4]");
    builder->ClearQuadrants();
    clients.Step();
    for (const char* name : QuadrantBuilder::kCopyNames) EXPECT_EQ(Copy(name), nullptr) << name;
    // Clearing takes the copies only; the quarter they came from stays.
    EXPECT_NE(GameObject::Find(kQuarter), nullptr);
}

TEST_F(Quadrants, WithoutAQuarterNothingIsBuiltAndTheErrorSaysWhy) {
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it is taken off again before the assertions, any of
    // which may leave the test early.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    // Only the template's name is changed. The builder still has its quarter object, so the
    // unknown name alone must stop the build.
    builder->objTemplate = "NoSuchQuarter";
    builder->BuildQuadrants();
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(Copy("[auto q1]"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchQuarter"), std::string::npos) << errors[0];
}

TEST(LevelLimits, LogsTheMinimumAndMaximumXAndZOfItsCollider) {
    test::ClientHarness clients;
    std::vector<std::string> lines;
    // Takes messages of any level. The count of 2 below therefore also says that nothing else was
    // logged in between.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto& go = GameObject::Create("Limits");
    go.transform().SetPosition(Vector3(1.f, 5.f, 1.f));
    go.AddComponent<engine::BoxCollider>().SetSize(Vector3(4.f, 2.f, 6.f));
    // Must come after the collider has its size: the line is logged as the component is added,
    // with no frame stepped before the sink is removed.
    go.AddComponent<LevelLimits>();
    GameObject::Create("NoCollider").AddComponent<LevelLimits>();
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // The x range is 1 - 2 to 1 + 2 and the z range 1 - 3 to 1 + 3, in the order min x, max x, min
    // z, max z. The height is not logged.
    EXPECT_EQ(lines[0], "-1 3 -2 4");
    EXPECT_NE(lines[1].find("no collider"), std::string::npos) << lines[1];
}

TEST(LevelLimits, TheMapHasOneAroundItsWholeGeometry) {
    GameSetup::RegisterAll();
    test::ClientHarness clients;
    // Loads at once, so the search below needs no step first.
    clients.engine().scenes().LoadNow(SceneNames::Map(1));
    const auto limits = engine::Object::FindObjectsOfType<LevelLimits>();
    ASSERT_EQ(limits.size(), 1u);
    const auto* collider = limits[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // Map1's outer walls are 1 thick, centred 28.5 from the middle; its floor's underside is at -1.
    const engine::Bounds bounds = collider->bounds();
    EXPECT_FALSE(collider->isTrigger()) << "no pawn ever stands in it";
    // The top of the box lies under the floor's underside, so it can be solid without touching
    // play.
    EXPECT_LT(bounds.max().y, -1.f) << "below everything, in nobody's way";
    // The outer face of a wall is its centre plus half its thickness: 28.5 + 0.5 = 29, the same on
    // the four sides.
    EXPECT_NEAR(bounds.min().x, -29.f, 1e-3f);
    EXPECT_NEAR(bounds.max().x, 29.f, 1e-3f);
    EXPECT_NEAR(bounds.min().z, -29.f, 1e-3f);
    EXPECT_NEAR(bounds.max().z, 29.f, 1e-3f);
}
