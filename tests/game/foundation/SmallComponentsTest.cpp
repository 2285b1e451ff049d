/*
 * Runs components that act on global state, such as the cursor and the time scale, or on their own
 * object or enabled flag. Each test creates one component, and those with frame-driven work are
 * advanced by stepping the harness. Outside changes made between steps show whether a component
 * sets a value once or keeps writing it.
 */
#include <gtest/gtest.h>

#include "engine/core/Cursor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/CursorLockHide.h"
#include "game/foundation/DebugTimescale.h"
#include "game/foundation/Screenshots.h"
#include "game/foundation/SelfActivationSwitch.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;

namespace {

class SmallComponents : public ::testing::Test {
protected:
    test::ClientHarness clients{1};
};

TEST_F(SmallComponents, CursorLockHideHidesOnStartAndLocksEveryFrame) {
    GameObject::Create("Cursor").AddComponent<CursorLockHide>();
    EXPECT_TRUE(engine::Cursor::visible()) << "nothing happens before the first frame";
    clients.Step();
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);

    engine::Cursor::SetLockState(engine::CursorLockMode::None);   // as when the window loses focus
    clients.Step();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
}

TEST_F(SmallComponents, DebugTimescaleForcesItsScaleEveryFrameAndFreezesTimeAtZero) {
    auto& debug = GameObject::Create("Timescale").AddComponent<DebugTimescale>();
    debug.scale = 0.5f;
    clients.Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Time::SetTimeScale(1.f);
    clients.Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);

    debug.scale = 0.f;
    // The zero scale takes effect during this step, so the clock is sampled after it and not
    // before.
    clients.Step();
    const float frozenAt = engine::Time::time();
    clients.Run(5);
    EXPECT_EQ(engine::Time::time(), frozenAt);
}

TEST_F(SmallComponents, ScreenshotsDisablesItselfAsItWakes) {
    auto& shots = GameObject::Create("Shots").AddComponent<Screenshots>();
    EXPECT_FALSE(shots.enabled());
    EXPECT_EQ(*Screenshots::screen, 0);
}

TEST_F(SmallComponents, SelfActivationSwitchShowsAndHidesItsOwnObject) {
    auto& go = GameObject::Create("Panel");
    auto& toggle = go.AddComponent<SelfActivationSwitch>();
    toggle.Deactivate();
    EXPECT_FALSE(go.activeSelf());
    // A direct call still reaches the component while its object is inactive, which is what lets
    // it switch itself back on.
    toggle.Activate();
    EXPECT_TRUE(go.activeSelf());
}

}  // namespace
