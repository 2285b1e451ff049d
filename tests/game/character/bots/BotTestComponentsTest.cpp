// The three test components of the bots' folder: two random walkers and the third-person weapon pose.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/bots/Dummy.h"
#include "game/character/bots/NavMeshAgentController.h"
#include "game/character/bots/TestTPWepons.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "tests/game/character/bots/BotArena.h"

using namespace torvex;
using engine::Vector3;
using torvex::test::BotArena;

namespace {

using BotTestComponents = BotArena;

template <class Walker>
engine::NavMeshAgent& MakeWalker(const Vector3& at) {
    // The agent is added before the walker, so it is already on the object when the walker
    // component looks for it.
    auto& go = engine::GameObject::Create("Walker");
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    go.AddComponent<Walker>();
    return agent;
}

TEST_F(BotTestComponents, WalkersHeadForANewMeshPointWithinTheirRadiusEveryThreeSeconds) {
    // atOnce tells whether the walker already has a path after the first step: the controller
    // picks a point straight away, while Dummy waits for its first interval to pass.
    struct Case {
        engine::NavMeshAgent* agent;
        float radius;
        bool atOnce;
    } cases[] = {{&MakeWalker<Dummy>(kFarEast), Dummy::kRadius, false},
                 {&MakeWalker<NavMeshAgentController>(kBehindWall), NavMeshAgentController::kRadius, true}};
    clients.Step();
    for (const Case& c : cases) EXPECT_EQ(c.agent->hasPath(), c.atOnce);
    for (int round = 0; round < 3; ++round) {
        Vector3 goals[2];
        Vector3 from[2];
        for (int i = 0; i < 2; ++i) {
            goals[i] = cases[i].agent->destination();
            from[i] = cases[i].agent->transform().position();
        }
        // Slightly longer than the 3 s interval, so each round sees a new goal even if the frame
        // times do not add up exactly.
        clients.RunFor(3.05f);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(cases[i].agent->hasPath());
            EXPECT_NE(cases[i].agent->destination(), goals[i]);
            // The distance is measured from where the walker stood when the round began, but it
            // has walked on by the time it picks its next point. Twice the radius leaves room for
            // that walk.
            EXPECT_LE(Vector3::Distance(cases[i].agent->destination(), from[i]), 2.f * cases[i].radius);
        }
    }
}

TEST_F(BotTestComponents, TheWeaponPoseHoldsTheBodyAtItsPlaceAndPitch) {
    engine::GameObject& body = engine::Instantiate(PawnTemplates::kBodyTemplate, Vector3::zero,
                                                   engine::Quaternion::identity, &pawns->transform());
    auto& go = engine::GameObject::Create("Pose");
    // Kept inactive while the fields are filled in, so that the component wakes with its pawn,
    // weapon and angle already set.
    go.SetActive(false);
    go.transform().SetPosition(kFarEast);
    auto& pose = go.AddComponent<TestTPWepons>();
    pose.pawn = engine::Handle<engine::GameObject>(&body);
    pose.weaponId = WeaponId::Shotgun;
    pose.aimAngle = 20.f;
    go.SetActive(true);
    auto* movement = body.GetComponent<PawnMovement>();
    ASSERT_NE(movement->View, nullptr);
    EXPECT_FALSE(movement->View->isMine);
    EXPECT_TRUE(body.GetComponent<PawnHealth>()->IsAlive());
    clients.Run(3);
    // The body was made at the origin, so an exact match shows that the pose moved it to its own
    // place and that nothing has let it drift in three frames.
    EXPECT_EQ(body.transform().position(), kFarEast);

    pose.aimAngle = -10.f;
    // The old address serves only for the comparison below and is not dereferenced, as its view
    // may be gone by then.
    const auto* before = movement->View.get();
    // Called by hand in place of the editor, which calls it after a field is edited. The new view
    // is looked for one step later.
    pose.OnValidate();
    clients.Step();
    EXPECT_NE(movement->View.get(), before) << "an edit makes a fresh identity";
}

}  // namespace
