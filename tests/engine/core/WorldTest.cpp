/*
 * Drives whole frames through a client harness and checks which behaviour hooks run, in what order
 * and how often. The behaviours append tagged entries to one shared log or count their own calls.
 * The fixture empties that log before a test and around every frame it measures, so a comparison
 * sees exactly one frame's calls. Order is then checked after components are added, re-enabled and
 * reactivated with their object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

std::vector<std::string> gLog;
using Log = std::vector<std::string>;

// Behaviours with some of the per-frame hooks: the frame leaves out the ones a class does not have.
class Idle : public Behaviour {};

class UpdateOnly : public Behaviour {
public:
    explicit UpdateOnly(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Update() override { gLog.push_back(tag_ + ".Update"); }

private:
    std::string tag_;
};

class LateOnly : public Behaviour {
public:
    explicit LateOnly(std::string tag) : tag_(std::move(tag)) {}

protected:
    void LateUpdate() override { gLog.push_back(tag_ + ".LateUpdate"); }

private:
    std::string tag_;
};

class FixedCounter : public Behaviour {
public:
    int fixedSteps = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
};

class FixedAndUpdateCounter : public Behaviour {
public:
    int fixedSteps = 0;
    int updates = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
};

class WorldHooks : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Log Frame() {
        // Drops what earlier steps logged outside this helper, such as the frames of
        // clients.Run().
        gLog.clear();
        clients.Step();
        return std::exchange(gLog, {});
    }
    ClientHarness clients{1};
};

TEST_F(WorldHooks, EveryFrameRunsTheHooksThereAreInGroupThenEnableOrder) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Idle>();
    go.AddComponent<LateOnly>("late1");
    go.AddComponent<UpdateOnly>("update1");
    go.AddComponent<Idle>();
    go.AddComponent<UpdateOnly>("update2");
    go.AddComponent<LateOnly>("late2");
    // late1 was added before update1 yet comes after update2: the hook kind decides first, and the
    // enable order only within one kind.
    const Log expected{"update1.Update", "update2.Update", "late1.LateUpdate", "late2.LateUpdate"};
    for (int frame = 1; frame <= 5; ++frame) EXPECT_EQ(Frame(), expected) << "frame " << frame;
}

TEST_F(WorldHooks, BehavioursEnabledAgainRunFromTheEndOfTheOrder) {
    auto& go = GameObject::Create("A");
    auto& idle = go.AddComponent<Idle>();
    auto& first = go.AddComponent<UpdateOnly>("first");
    go.AddComponent<UpdateOnly>("second");
    clients.Run(3);   // the idle one has had all its hooks by now

    first.SetEnabled(false);
    idle.SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"second.Update"}));
    // The idle one goes back in ahead of first, so a behaviour without hooks sits between second
    // and first; it must neither log nor disturb its neighbours.
    idle.SetEnabled(true);
    first.SetEnabled(true);
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(Frame(), (Log{"second.Update", "first.Update"})) << "frame " << frame;
    // Switched off and on within one frame, and deactivated with its object (which enables its components
    // again in their order on the object): no hook is lost or doubled.
    idle.SetEnabled(false);
    idle.SetEnabled(true);
    go.SetActive(false);
    EXPECT_EQ(Frame(), Log{});
    go.SetActive(true);
    // Reactivation follows component order, so first is ahead of second again, the reverse of the
    // order checked before.
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(Frame(), (Log{"first.Update", "second.Update"})) << "frame " << frame;
}

TEST_F(WorldHooks, FixedStepsReachABehaviourWithoutUpdateAsOftenAsOneWithIt) {
    auto& go = GameObject::Create("A");
    auto& fixedOnly = go.AddComponent<FixedCounter>();
    auto& both = go.AddComponent<FixedAndUpdateCounter>();
    clients.Run(120);
    // Without this, two counters stuck at zero would pass the comparison below.
    EXPECT_GT(both.fixedSteps, 0);
    EXPECT_EQ(fixedOnly.fixedSteps, both.fixedSteps);
    EXPECT_EQ(both.updates, 120);
}

}  // namespace
