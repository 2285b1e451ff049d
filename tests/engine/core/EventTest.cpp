/*
 * Pins down the subscription rules of Event: order, duplicates, removal, changes made while a
 * raise is running, and destroyed receivers. Most cases are rows of a table, each with a script
 * that subscribes two listeners and the calls that one raise must then produce. Listeners write to
 * the shared gCalls, so order is checked as well as number, and a test that reads it must clear it
 * first. The remaining tests cover a second raise, lambdas under a key, and components that are
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

struct Listener {
    std::string name;
    // Needed only by the two handlers that change subscriptions. A test must set `event` before
    // raising them, because they dereference it.
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void OnA(int v) { gCalls.push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { gCalls.push_back(name + ".B" + std::to_string(v)); }
    // Runs from inside Raise and so changes the subscriptions while they are being called.
    void AddsOther(int v) {
        gCalls.push_back(name + ".adds" + std::to_string(v));
        event->Add<&Listener::OnA>(other);
    }
    void RemovesOther(int v) {
        gCalls.push_back(name + ".removes" + std::to_string(v));
        event->Remove<&Listener::OnA>(other);
    }
};

// Each row: a script of subscriptions, then the raise, then what must have been called.
struct Row {
    const char* name;
    // The scripts are generic lambdas, which is why the rows have to write `e.template Add`: the
    // event's type is dependent there.
    std::function<void(Event<int>&, Listener&, Listener&)> script;
    std::vector<std::string> expected;
};

// gtest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class EventRule : public ::testing::TestWithParam<Row> {};

TEST_P(EventRule, FollowsTheOneSubscriptionRule) {
    gCalls.clear();
    Event<int> evt;
    Listener x{"x"}, y{"y"};
    // The listeners point at each other, so a script can let either one add or remove its partner.
    x.event = y.event = &evt;
    x.other = &y;
    y.other = &x;
    GetParam().script(evt, x, y);
    evt.Raise(1);
    EXPECT_EQ(gCalls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventRule,
    ::testing::Values(
        Row{"AddedTwiceRunsTwice", [](auto& e, auto& x, auto&) { e.template Add<&Listener::OnA>(&x); e.template Add<&Listener::OnA>(&x); },
            {"x.A1", "x.A1"}},
        Row{"RemoveTakesTheMostRecentOccurrence",
            [](auto& e, auto& x, auto& y) {
                // The list is x, y, x. Taking out the last x leaves x, y; taking out the first
                // would leave y, x and fail on order.
                e.template Add<&Listener::OnA>(&x);
                e.template Add<&Listener::OnA>(&y);
                e.template Add<&Listener::OnA>(&x);
                e.template Remove<&Listener::OnA>(&x);
            },
            {"x.A1", "y.A1"}},
        Row{"ReceiverAndMethodTogetherIdentifyAHandler",
            [](auto& e, auto& x, auto& y) {
                e.template Add<&Listener::OnA>(&x);
                e.template Add<&Listener::OnB>(&x);
                e.template Remove<&Listener::OnA>(&y);   // other receiver: nothing
                e.template Remove<&Listener::OnB>(&x);
            },
            {"x.A1"}},
        Row{"AnAdditionDuringARaiseWaitsForTheNextRaise",
            [](auto& e, auto& x, auto&) { e.template Add<&Listener::AddsOther>(&x); }, {"x.adds1"}},
        Row{"ARemovalDuringARaiseWaitsForTheNextRaise",
            [](auto& e, auto& x, auto& y) {
                // x takes y off before y's turn comes, yet y is still called, because a raise
                // works through the subscribers it began with.
                e.template Add<&Listener::RemovesOther>(&x);
                e.template Add<&Listener::OnA>(&y);
            },
            {"x.removes1", "y.A1"}},
        Row{"RemovingWhatIsNotThereChangesNothing",
            [](auto& e, auto& x, auto&) { e.template Remove<&Listener::OnA>(&x); e.template Add<&Listener::OnB>(&x); },
            {"x.B1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Event, RaisesTheCurrentSubscribersOnTheNextRaiseAfterChangesDuringARaise) {
    gCalls.clear();
    Event<int> evt;
    Listener x{"x"}, y{"y"};
    x.event = &evt;
    x.other = &y;
    evt.Add<&Listener::AddsOther>(&x);
    evt.Raise(1);
    // y was added during the first raise and is called now. x adds y again during this raise, but
    // that second entry waits, so y.A2 appears once.
    evt.Raise(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.adds1", "x.adds2", "y.A2"}));
}

TEST(Event, LambdasSubscribeUnderAKey) {
    Event<> evt;
    int calls = 0;
    int key = 0;
    // The address of `key` identifies the subscription, since a lambda has no receiver and method
    // to be found by. Its value is not used.
    evt.Add(&key, [&] { ++calls; });
    evt.Raise();
    evt.Remove(&key);
    evt.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(evt.HasSubscribers());
}

struct ComponentListener : Behaviour {
    int calls = 0;
    void OnPing() { ++calls; }
};

TEST(Event, SkipsHandlersOfDestroyedObjects) {
    torvex::test::ClientHarness clients{1};
    Event<> evt;
    auto& a = GameObject::Create("A").AddComponent<ComponentListener>();
    evt.Add<&ComponentListener::OnPing>(&a);
    // Destruction takes effect in two stages: the object is marked now and freed by the Step
    // below. The raises on either side of that Step check both states.
    Object::Destroy(&a.gameObject());
    evt.Raise();   // destroyed this frame: skipped
    clients.Step();
    evt.Raise();   // freed: skipped, never called
    auto& b = GameObject::Create("B").AddComponent<ComponentListener>();
    // This Add rebuilds the list and drops the entry for the destroyed component, which leaves one
    // subscriber instead of two.
    evt.Add<&ComponentListener::OnPing>(&b);
    EXPECT_EQ(evt.SubscriberCount(), 1u) << "dead subscribers are dropped when the list is rebuilt";
    evt.Raise();
    EXPECT_EQ(b.calls, 1);
}

}  // namespace
