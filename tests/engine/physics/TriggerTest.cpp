/*
 * Checks when a trigger volume hears of movers that overlap it, by comparing the exact list of
 * callback lines after a few steps. The fixture puts one volume on the floor, and each test brings
 * in a walker or a crate, changes something about it and runs the harness. Overlaps are found in
 * the physics step, so each expectation follows a run, except where a test shows that Move alone
 * raises nothing. Since the lists are compared whole, a repeated, missing or misordered callback
 * fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;
using torvex::test::MakeFloor;
using torvex::test::MakeWalker;
using torvex::test::Walk;

namespace {

// Writes "enter Other" / "exit Other" for every callback its object's colliders get.
class TriggerLog final : public Behaviour, public ITriggerReceiver {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.gameObject().name()); }
};

using Lines = std::vector<std::string>;

class TriggerVolume : public ::testing::Test {
protected:
    // The volume spans x -2 to 2, y 0 to 2 and z 2 to 4, so a walker placed at z = 3 starts inside
    // and one at z = 0 outside. The harness member is already built when this body runs.
    TriggerVolume() {
        MakeFloor();
        auto& volume = MakeBox("Volume", {0.f, 1.f, 3.f}, {4.f, 2.f, 2.f});
        volume.SetIsTrigger(true);
        volumeLog = &volume.gameObject().AddComponent<TriggerLog>();
    }
    ClientHarness clients{1};
    TriggerLog* volumeLog = nullptr;
};

TEST_F(TriggerVolume, WalkingThroughRaisesEnterAndExitOnceOnBothSides) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    auto& walkerLog = cc.gameObject().AddComponent<TriggerLog>();
    Walk(clients, cc, {0.f, -2.f, 3.f}, 120);   // from z = 0 to z = 6, through the volume at 2..4
    EXPECT_GT(cc.transform().position().z, 5.f);
    // The walker spends many steps inside, yet each side gets one enter and one exit, naming the
    // other object.
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerLog.lines, (Lines{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerVolume, CallbacksComeAtThePhysicsStepNotInsideMove) {
    auto& cc = MakeWalker({0.f, 0.05f, 0.f});
    cc.Move({0.f, 0.f, 3.f});
    // The walker already stands at z = 3, inside the volume, but no step has looked for overlaps
    // yet.
    EXPECT_TRUE(volumeLog->lines.empty());
    clients.RunFor(Time::fixedDeltaTime());   // until one physics step has run
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker"}));
}

TEST_F(TriggerVolume, StaticCollidersInsideRaiseNothing) {
    // The crate lies wholly inside the volume, but neither of them has a rigid body or a
    // controller, so there is no mover to report.
    MakeBox("Crate", {0.f, 1.f, 3.f}, Vector3::one);
    clients.Run(5);
    EXPECT_TRUE(volumeLog->lines.empty());
}

TEST_F(TriggerVolume, DisablingAControllerInsideEndsTheOverlapWithoutExit) {
    auto& cc = MakeWalker({0.f, 0.05f, 3.f});
    clients.Run(2);
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker"}));
    cc.SetEnabled(false);
    clients.Run(2);
    // The pair is dropped silently. It is also forgotten, which is why enabling the walker again
    // below adds a second enter with no exit between the two.
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker"}));
    // Enabled again inside, it enters again.
    cc.SetEnabled(true);
    clients.Run(2);
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker", "enter Walker"}));
}

TEST_F(TriggerVolume, LayerCollisionMatrixSilencesIgnoredPairs) {
    constexpr int kPlayerLayer = 8;
    auto& cc = MakeWalker({0.f, 0.05f, 3.f});
    cc.gameObject().SetLayer(kPlayerLayer);
    // Set before the first step, so the overlap never begins and there is nothing to end.
    Physics::IgnoreLayerCollision(0, kPlayerLayer);
    clients.Run(3);
    EXPECT_TRUE(volumeLog->lines.empty());
}

// A trigger whose layer collides with no layer hears of nothing, unless the mover stands on a layer outside
// the matrix (which collides with everything); opening its row again lets the overlap begin.
TEST_F(TriggerVolume, AnIsolatedLayerHearsNothingUntilItsRowOpens) {
    constexpr int kVolumeLayer = 12, kStrayLayer = 40;
    struct Case {
        const char* what;
        bool isolated;
        int walkerLayer;
        bool strayCrate;    // a collider far away on a layer outside the matrix
        Lines whileClosed;  // after three steps
    };
    const Case cases[] = {
        {"row open", false, 0, false, {"enter Walker"}},
        {"row empty", true, 0, false, {}},
        {"row empty, a stray crate far away", true, 0, true, {}},
        {"row empty, the walker on a stray layer", true, kStrayLayer, false, {"enter Walker"}},
    };
    volumeLog->gameObject().SetLayer(kVolumeLayer);
    for (const Case& c : cases) {
        volumeLog->lines.clear();
        // Every case writes the whole row, closed or open, so none depends on what the case before
        // it left behind.
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
            Physics::IgnoreLayerCollision(kVolumeLayer, layer, c.isolated);
        GameObject* crate = c.strayCrate ? &MakeBox("Crate", {20.f, 1.f, 20.f}, Vector3::one).gameObject() : nullptr;
        if (crate) crate->SetLayer(kStrayLayer);
        auto& cc = MakeWalker({0.f, 0.05f, 3.f});
        // The layer is set before the first step, so the walker is never tested on the layer it
        // was created with.
        cc.gameObject().SetLayer(c.walkerLayer);
        clients.Run(3);
        EXPECT_EQ(volumeLog->lines, c.whileClosed) << c.what;
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) Physics::IgnoreLayerCollision(kVolumeLayer, layer, false);
        clients.Run(3);
        // The walker has stood inside all along. Where the row was closed, opening it brings the
        // first enter; where it had already entered, no second one may come. So all cases end with
        // the same single line.
        EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker"})) << c.what;
        Object::Destroy(&cc.gameObject());
        if (crate) Object::Destroy(crate);
        // Lets the destroyed objects leave the simulation before the next case. Lines written
        // meanwhile do not count, as each case starts by clearing the log.
        clients.Run(3);
    }
}

// A collider moves with the rigid body of an object above it; whether it has one is found again when the
// hierarchy above it changes, when a body is added there or when the body goes.
TEST_F(TriggerVolume, AColliderUnderARigidBodyEntersAndLeavesAsTheBodyComesAndGoes) {
    auto& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0.f, 1.f, 3.f});
    auto& crate = MakeBox("Crate", {0.f, 1.f, 3.f}, Vector3::one);
    // The crate stays inside the volume, but the cart has no rigid body yet, so the crate still
    // counts as static.
    crate.transform().SetParent(&cart.transform());
    clients.Run(3);
    EXPECT_TRUE(volumeLog->lines.empty());

    auto& body = cart.AddComponent<Rigidbody>();
    // A kinematic body does not fall, so the crate stays in the volume and only the body's coming
    // and going can change the log.
    body.SetIsKinematic(true);
    clients.Run(3);
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Crate"}));

    Object::Destroy(&body);
    clients.Run(3);
    // The crate has not moved. Losing the body ends the overlap with an exit, unlike disabling a
    // controller, which ends it silently.
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Crate", "exit Crate"}));
}

TEST_F(TriggerVolume, AColliderReparentedUnderARigidBodyStartsEntering) {
    auto& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0.f, 1.f, 3.f});
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& crate = MakeBox("Crate", {0.f, 1.f, 3.f}, Vector3::one);
    clients.Run(3);
    // The body is already there, but the crate is not below it yet, so nothing is heard until the
    // parent changes.
    EXPECT_TRUE(volumeLog->lines.empty());
    crate.transform().SetParent(&cart.transform());
    clients.Run(3);
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Crate"}));
}

TEST_F(TriggerVolume, ReceiverMayDestroyTheEnteringObject) {
    class Destroyer final : public Behaviour, public ITriggerReceiver {
    public:
        // Runs while the step is handing out callbacks, so the step has to cope with one side of
        // the pair going away.
        void OnTriggerEnter(Collider& other) override { Object::Destroy(&other.gameObject()); }
    };
    volumeLog->gameObject().AddComponent<Destroyer>();
    MakeWalker({0.f, 0.05f, 3.f});
    clients.Run(3);
    EXPECT_EQ(GameObject::Find("Walker"), nullptr);
    // The log sits on the same object as the destroyer and still gets its one enter. The destroyed
    // walker brings no exit.
    EXPECT_EQ(volumeLog->lines, (Lines{"enter Walker"}));
}

}  // namespace
