/*
 * Checks routines, which are coroutines a behaviour runs over several frames: how they wait, stop,
 * await one another and pass on exceptions. Delayed calls by name are tested at the end. Calling
 * one of the runner's coroutines merely builds it; StartRoutine runs it up to its first
 * suspension, and later steps of the harness resume it. The bodies write to the runner's log, and
 * the tests compare that log with the expected progress. For failures, a fixture also captures the
 * error log, since an exception must reach either an awaiting parent or that log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // Filled in by the test once StartRoutine has returned, so a routine cannot rely on it during
    // its first step.
    RoutineHandle self;

    // Steps(2) logs "step0" inside the start call, "step1" in the first frame and "done" in the
    // second, since a wait also follows the last step.
    Routine Steps(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("step" + std::to_string(i));
            co_await Wait::Frame();
        }
        log.push_back("done");
    }
    Routine StopsItself() {
        co_await Wait::Frame();   // the handle is known once the start call has returned
        log.push_back("before");
        // Stopping does not cut the body short here: it runs on to the next co_await and is not
        // resumed from there.
        StopRoutine(self);
        co_await Wait::Frame();
        log.push_back("after");   // never reached
    }
    Routine StopsAll() {
        log.push_back("before");
        StopAllRoutines();
        co_await Wait::Seconds(0.f);
        log.push_back("after");
    }
    // The name is taken by value because the coroutine keeps its own copy of it; a reference to
    // the caller's temporary would dangle after the first suspension.
    Routine Child(std::string name) {
        log.push_back(name + ".begin");
        co_await Wait::Seconds(0.1f);
        log.push_back(name + ".end");
    }
    Routine Parent() {
        log.push_back("parent.begin");
        // The child runs its first step inside StartRoutine, before the parent suspends, so
        // "child.begin" is logged in the same call as "parent.begin".
        co_await StartRoutine(Child("child"));
        log.push_back("parent.end");
    }
    Routine WaitScaled(float s) {
        co_await Wait::Seconds(s);
        log.push_back("scaled");
    }
    Routine WaitReal(float s) {
        co_await Wait::Realtime(s);
        log.push_back("real");
    }
    Routine WaitUntil(const bool* flag) {
        // The flag is read through the pointer at each check, so the caller's variable must
        // outlive the wait.
        co_await Wait::Until([flag] { return *flag; });
        log.push_back("until");
    }

    // With 0 frames it throws in its first step, inside the start call; with 2 it throws in the
    // second frame after the start.
    Routine Throws(std::string what, int frames) {
        for (int i = 0; i < frames; ++i) co_await Wait::Frame();
        throw std::runtime_error(what);
    }
    Routine Awaits(std::string name, Routine child) {
        log.push_back(name + ".begin");
        co_await StartRoutine(std::move(child));
        log.push_back(name + ".end");
    }
    // Awaits a routine started after it, from the next frame on.
    Routine AwaitsLater(std::string name, const RoutineHandle* child) {
        co_await Wait::Frame();
        // The handle is read through the pointer here, a frame after the start, because the test
        // assigns it after this routine was started.
        co_await *child;
        log.push_back(name + ".end");
    }
    Routine Catches(Routine child) {
        try {
            // The child's exception comes out of this co_await, whether the child failed before or
            // during the wait.
            co_await StartRoutine(std::move(child));
            log.push_back("not caught");
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        // Placed after the handler because the language does not allow co_await inside a catch
        // block.
        co_await Wait::Frame();
        log.push_back("went on");
    }
};

class Routines : public ::testing::Test {
protected:
    ClientHarness clients{1};
    // Declared after the harness, because members are initialised in that order and the object is
    // created with the harness already in place.
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
};

TEST_F(Routines, TheFirstStepRunsInsideTheStartCall) {
    runner.StartRoutine(runner.Steps(2));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"step0"}));
    clients.Step();
    EXPECT_EQ(runner.log.back(), "step1");
    clients.Step();
    EXPECT_EQ(runner.log.back(), "done");
}

TEST_F(Routines, ARoutineStoppingItselfDoesNotGoPastItsNextSuspension) {
    runner.self = runner.StartRoutine(runner.StopsItself());
    // The first frame logs "before"; the other two would give "after" its chance to appear.
    clients.Run(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(runner.self.running());
}

TEST_F(Routines, StopAllFromInsideARoutineStopsItAndTheOthers) {
    runner.StartRoutine(runner.Steps(10));
    runner.StartRoutine(runner.StopsAll());
    clients.Run(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"step0", "before"}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndDisablingDoesNot) {
    runner.StartRoutine(runner.Steps(5));
    runner.SetEnabled(false);
    clients.Step();
    EXPECT_EQ(runner.log.back(), "step1") << "a disabled behaviour's routines go on";

    runner.gameObject().SetActive(false);
    clients.Run(5);
    // Activating the object again does not bring the routine back: deactivation stopped it and did
    // not just pause it.
    runner.gameObject().SetActive(true);
    clients.Run(5);
    EXPECT_EQ(runner.log.back(), "step1");
}

TEST_F(Routines, StartingOnAnInactiveObjectStartsNothing) {
    runner.gameObject().SetActive(false);
    // The body is never entered, so even the entry of its first step is missing.
    auto handle = runner.StartRoutine(runner.Steps(1));
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(runner.log.empty());
}

TEST_F(Routines, DestroyingTheComponentStopsItsRoutines) {
    runner.StartRoutine(runner.Steps(5));
    Object::Destroy(&runner);
    clients.Run(3);
    SUCCEED();   // the sanitizer build catches any resumption into the freed component
}

TEST_F(Routines, AParentAwaitsItsChildRoutine) {
    runner.StartRoutine(runner.Parent());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent.begin", "child.begin"}));
    clients.RunFor(0.2f);
    ASSERT_EQ(runner.log.size(), 4u);
    EXPECT_EQ(runner.log[2], "child.end");
    EXPECT_EQ(runner.log[3], "parent.end");
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    // At this scale 1.1 s of real time moves game time by about 0.00011 s, far short of the 1 s
    // the scaled routine waits for.
    Time::SetTimeScale(0.0001f);
    runner.StartRoutine(runner.WaitScaled(1.f));
    runner.StartRoutine(runner.WaitReal(1.f));
    clients.RunFor(1.1f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.f);
    clients.RunFor(1.1f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, AWaitLastsAtLeastOneFrameUnlessItsConditionAlreadyHolds) {
    bool flag = true;
    runner.StartRoutine(runner.WaitUntil(&flag));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until"}));

    runner.log.clear();
    flag = false;
    // The condition is now false, so this routine suspends. The wait of 0 seconds below suspends
    // too, although its time has already passed. Both resume in the next frame, in the order they
    // were started.
    runner.StartRoutine(runner.WaitUntil(&flag));
    runner.StartRoutine(runner.WaitScaled(0.f));
    EXPECT_TRUE(runner.log.empty());
    flag = true;
    clients.Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until", "scaled"}));
}

// Routines that end by an exception, with the engine's error log captured.
class RoutineErrors : public Routines {
protected:
    std::vector<std::string> errors;
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view message) {
            // The message is a view that owns no text, so a copy is stored.
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override { Log::SetSink({}); }   // the engine outlives `errors`
    // Demands exactly one error, so a failure logged twice along a chain of parents fails the
    // check as well.
    bool Logged(const std::string& what) const {
        return errors.size() == 1 && errors[0].find(what) != std::string::npos;
    }
};

TEST_F(RoutineErrors, AFailedChildFailsItsParentAtItsAwaitAndIsLoggedOnceAtTheTop) {
    // Frame 0: the child throws in its first step, inside the start call, before the parent awaits.
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE("child throws after " + std::to_string(frames) + " frames");
        errors.clear();
        // A new runner for each pass starts with an empty log.
        auto& r = GameObject::Create("Runner").AddComponent<Runner>();
        auto parent = r.StartRoutine(r.Awaits("parent", r.Throws("boom", frames)));
        // The child needs `frames` steps to throw; the two extra steps leave time for the parent
        // to fail and for the error to be logged.
        clients.Run(frames + 2);
        EXPECT_EQ(r.log, (std::vector<std::string>{"parent.begin"}));
        EXPECT_FALSE(parent.running());
        EXPECT_TRUE(Logged("boom")) << ::testing::PrintToString(errors);
    }
}

TEST_F(RoutineErrors, AChainOfThreeFailsToTheTopAndIsLoggedOnce) {
    for (int frames : {0, 2}) {
        SCOPED_TRACE("the innermost throws after " + std::to_string(frames) + " frames");
        errors.clear();
        auto& r = GameObject::Create("Runner").AddComponent<Runner>();
        // The arguments are built from the inside out, but a coroutine does not run until it is
        // started, so "a.begin" still comes before "b.begin".
        r.StartRoutine(r.Awaits("a", r.Awaits("b", r.Throws("deep", frames))));
        clients.Run(frames + 3);
        EXPECT_EQ(r.log, (std::vector<std::string>{"a.begin", "b.begin"}));
        EXPECT_TRUE(Logged("deep")) << ::testing::PrintToString(errors);
    }
}

TEST_F(RoutineErrors, AParentThatCatchesTheChildsErrorGoesOnAndNothingIsLogged) {
    for (int frames : {0, 2}) {
        runner.log.clear();
        runner.StartRoutine(runner.Catches(runner.Throws("boom", frames)));
        clients.Run(frames + 2);
        EXPECT_EQ(runner.log, (std::vector<std::string>{"caught boom", "went on"}));
    }
    // The errors are not cleared between the passes, so this one check covers both.
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(RoutineErrors, ARoutineNobodyAwaitsIsLoggedOnceInTheFrameItFails) {
    // The exception does not leave StartRoutine. The routine has simply ended when the call
    // returns, and the error is in the log after the next step.
    auto now = runner.StartRoutine(runner.Throws("at once", 0));
    auto later = runner.StartRoutine(runner.Throws("later", 2));
    EXPECT_FALSE(now.running());
    clients.Step();
    EXPECT_TRUE(Logged("at once")) << ::testing::PrintToString(errors);
    clients.Run(5);
    // Logged accepts a single error only, so the second one is checked by count and text.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("later"), std::string::npos);
    EXPECT_FALSE(later.running());
}

TEST_F(RoutineErrors, AStoppedChildStillLooksFinishedToItsParent) {
    RoutineHandle child;
    runner.StartRoutine(runner.AwaitsLater("parent", &child));
    child = runner.StartRoutine(runner.Steps(10));
    clients.Run(2);
    // The parent has been awaiting since the first frame. A stop ends that wait like a normal
    // finish, with no exception.
    runner.StopRoutine(child);
    clients.Run(2);
    EXPECT_EQ(runner.log.back(), "parent.end");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineErrors, AFailedChildStaysFailedUntilItsParentResumes) {
    // The parent is resumed before the child in a frame, so it takes the child's failure a frame
    // later; starting another routine in between must not let the failure go.
    RoutineHandle child;
    runner.StartRoutine(runner.AwaitsLater("parent", &child));
    child = runner.StartRoutine(runner.Throws("kept", 2));
    // In frame 1 the parent begins to await; in frame 2 the child throws after the parent has had
    // its turn. The failure is therefore still pending here and reaches the parent in frame 3.
    clients.Run(2);
    EXPECT_FALSE(child.running());
    EXPECT_TRUE(errors.empty()) << "the parent still awaits the error";
    runner.StartRoutine(runner.Steps(1));
    clients.Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"step0", "done"}));
    EXPECT_TRUE(Logged("kept")) << ::testing::PrintToString(errors);
}

TEST_F(RoutineErrors, AChildWhoseParentWasStoppedIsLoggedWhenItFails) {
    auto parent = runner.StartRoutine(runner.Awaits("parent", runner.Throws("orphan", 3)));
    clients.Step();
    // The child goes on without its parent and throws in the third frame. Nobody awaits it by
    // then, so its error goes to the log.
    runner.StopRoutine(parent);
    clients.Run(4);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent.begin"}));
    EXPECT_TRUE(Logged("orphan")) << ::testing::PrintToString(errors);
}

class Delayed : public Behaviour {
public:
    int calls = 0;
    // Invoke finds the method by this text, so a name must be registered before it can be used;
    // the constructor does this for each instance.
    Delayed() { RegisterInvokable("Ping", &Delayed::Ping); }
    void Ping() { ++calls; }
};

TEST(DelayedCalls, RunByNameOnGameTimeAndCanBeCancelled) {
    ClientHarness clients{1};
    auto& d = GameObject::Create("D").AddComponent<Delayed>();
    d.Invoke("Ping", 0.5f);
    EXPECT_TRUE(d.IsInvoking("Ping"));
    clients.RunFor(0.4f);
    EXPECT_EQ(d.calls, 0);
    clients.RunFor(0.2f);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.IsInvoking("Ping"));

    d.Invoke("Ping", 0.1f);
    d.CancelInvoke("Ping");
    // Twice the delay passes, so a call that had not been cancelled would have raised the count to
    // 2.
    clients.RunFor(0.2f);
    EXPECT_EQ(d.calls, 1);

    d.Invoke("NoSuchCall", 0.f);   // logged, not fatal
    EXPECT_FALSE(d.IsInvoking("NoSuchCall"));
}

TEST(DelayedCalls, AreCancelledWhenTheBehaviourIsDestroyed) {
    ClientHarness clients{1};
    auto& d = GameObject::Create("D").AddComponent<Delayed>();
    d.Invoke("Ping", 0.1f);
    Object::Destroy(&d);
    clients.RunFor(0.3f);
    SUCCEED();   // no call into the freed behaviour (the sanitizer build checks)
}

}  // namespace
