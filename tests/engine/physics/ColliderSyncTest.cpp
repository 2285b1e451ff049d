#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeFloor;

namespace {

// The world box of a box collider, from its corners as its transform places them.
Bounds CornerBox(const BoxCollider& box) {
    const Transform& t = box.transform();
    const Vector3 h = box.size() * 0.5f;
    Vector3 lo = t.TransformPoint(box.center() - h), hi = lo;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = t.TransformPoint(
            box.center() + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
        lo = Vector3::Min(lo, corner);
        hi = Vector3::Max(hi, corner);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// A figure Figure → Hips → Spine → Arm with a hit box on the arm and an empty bone beside it.
class BoneHitBox : public ::testing::Test {
protected:
    BoneHitBox() {
        figure = &GameObject::Create("Figure").transform();
        hips = &GameObject::Create("Hips", figure).transform();
        hips->SetLocalPosition({0.f, 1.f, 0.f});
        spine = &GameObject::Create("Spine", hips).transform();
        spine->SetLocalPosition({0.f, 0.3f, 0.f});
        arm = &GameObject::Create("Arm", spine).transform();
        arm->SetLocalPositionAndRotation({0.3f, 0.2f, 0.f}, Quaternion::Euler(0.f, 0.f, 20.f));
        leg = &GameObject::Create("Leg", hips).transform();
        leg->SetLocalPosition({-0.1f, -0.2f, 0.f});
        box = &arm->gameObject().AddComponent<BoxCollider>();
        box->SetCenter({0.f, -0.15f, 0.f});
        box->SetSize({0.1f, 0.3f, 0.1f});
    }

    // The hit box where its transform says, and a ray down onto its middle strikes it there.
    void ExpectPlaced(const std::string& what) {
        const Bounds want = CornerBox(*box);
        const Bounds got = box->bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.min()[i], want.min()[i], 1e-4f) << what;
            EXPECT_NEAR(got.max()[i], want.max()[i], 1e-4f) << what;
        }
        RaycastHit hit;
        const Vector3 middle = want.center;
        ASSERT_TRUE(Physics::Raycast(middle + Vector3(0.f, 5.f, 0.f), Vector3::down, hit, 10.f)) << what;
        EXPECT_EQ(hit.collider, box) << what;
        // The point struck lies on the box's surface, in the box's own space.
        const Vector3 local = box->transform().InverseTransformPoint(hit.point) - box->center();
        const Vector3 h = box->size() * 0.5f;
        const float outermost = Mathf::Max(Mathf::Abs(local.x) / h.x, Mathf::Max(Mathf::Abs(local.y) / h.y, Mathf::Abs(local.z) / h.z));
        EXPECT_NEAR(outermost, 1.f, 1e-3f) << what;
    }

    ClientHarness clients{1};
    Transform* figure = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* arm = nullptr;
    Transform* leg = nullptr;
    BoxCollider* box = nullptr;
};

TEST_F(BoneHitBox, FollowsMovedReparentedAndReenabledBones) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool step;   // a frame passes before the check (otherwise the query itself must see the change)
    };
    const Change changes[] = {
        {"at rest", [] {}, true},
        {"figure moved", [&] { figure->SetPosition({4.f, 0.f, -2.f}); }, true},
        {"figure turned, no frame", [&] { figure->SetRotation(Quaternion::Euler(0.f, 90.f, 0.f)); }, false},
        {"spine bent", [&] { spine->SetLocalRotation(Quaternion::Euler(30.f, 0.f, 10.f)); }, true},
        {"arm posed", [&] { arm->SetLocalPositionAndRotation({0.32f, 0.18f, 0.05f}, Quaternion::Euler(-60.f, 5.f, 0.f)); }, true},
        {"arm posed again, no frame", [&] { arm->SetLocalPositionAndRotation({0.3f, 0.2f, 0.f}, Quaternion::Euler(-45.f, 0.f, 0.f)); }, false},
        {"arm moved under the leg", [&] { arm->SetParent(leg, false); }, true},
        {"leg swung, no frame", [&] { leg->SetLocalRotation(Quaternion::Euler(-70.f, 0.f, 0.f)); }, false},
        {"arm back under the spine", [&] { arm->SetParent(spine, true); }, true},
        {"moved while disabled", [&] { box->SetEnabled(false); hips->SetLocalPosition({1.f, 1.f, 1.f}); clients.Step(); box->SetEnabled(true); }, false},
        {"moved while inactive", [&] { arm->gameObject().SetActive(false); figure->SetPosition({-3.f, 0.5f, 2.f}); clients.Step(); arm->gameObject().SetActive(true); }, true},
        {"figure scaled", [&] { figure->SetLocalScale({1.5f, 1.5f, 1.5f}); }, true},
    };
    for (const Change& c : changes) {
        c.apply();
        if (c.step) clients.Step();
        ExpectPlaced(c.what);
    }
}

// Hit boxes are static to the physics world: while no dynamic body exists their moves need no search
// for contact pairs. A body that turns dynamic afterwards still meets the hit box where it now is.
TEST(HitBoxContacts, ABodyThatTurnsDynamicMeetsTheHitBoxWhereItMovedMeanwhile) {
    struct Case {
        const char* what;
        bool kinematicFirst;   // the ball exists, kinematic, while the hit box moves; else it is made after
    };
    for (const Case c : {Case{"made afterwards", false}, Case{"kinematic meanwhile", true}}) {
        ClientHarness own{1};
        MakeFloor();
        auto& figureGo = GameObject::Create("Figure");
        auto& hitBox = figureGo.AddComponent<BoxCollider>();
        hitBox.SetSize({1.f, 0.5f, 1.f});
        Rigidbody* ball = nullptr;
        auto makeBall = [&] {
            auto& go = GameObject::Create("Ball");
            go.transform().SetPosition({5.f, 2.f, 0.f});
            ball = &go.AddComponent<Rigidbody>();
            go.AddComponent<SphereCollider>().SetRadius(0.25f);
        };
        if (c.kinematicFirst) {
            makeBall();
            ball->SetIsKinematic(true);
        }
        for (int i = 0; i < 30; ++i) {   // the hit box walks from x = -1 to under the ball's drop point
            figureGo.transform().SetPosition({-1.f + 0.2f * static_cast<float>(i), 1.f, 0.f});
            own.Step();
        }
        if (c.kinematicFirst) ball->SetIsKinematic(false);
        else makeBall();
        own.RunFor(2.f);
        EXPECT_NEAR(ball->transform().position().y, 1.25f + 0.25f, 0.05f) << c.what << ": rests on the hit box";
    }
}

}  // namespace
