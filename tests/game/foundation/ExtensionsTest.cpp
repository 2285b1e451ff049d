/*
 * Covers the small helpers of the foundation layer, from team, rounding and layer functions to
 * object checks, random picks, weak events and logging. Much of it turns on one engine rule: an
 * object passed to Destroy counts as gone at once, though references to it still exist, and the
 * helpers must treat it as absent without a step in between. The tests that need objects or seeded
 * random numbers run in a fixture with a client harness, the others are plain function calls.
 * Marker carries an id so that a test can tell which component was reached and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/ArrayExtensions.h"
#include "game/foundation/GeneralExtensions.h"
#include "game/foundation/LayerUtils.h"
#include "game/foundation/Layers.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/MyDebug.h"
#include "game/foundation/MyGameObjectExtensions.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/foundation/ObjectExtensions.h"
#include "game/foundation/ObserverUtils.h"
#include "game/foundation/SmartEvent.h"
#include "game/foundation/ValidationUtils.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;

namespace {

class Marker : public engine::Behaviour {
public:
    int id = 0;
};
class Other : public engine::Behaviour {};
// Has no tie to the engine's object types, so a pointer to it doesn't show at compile time that a
// component stands behind it.
struct ISignal {
    virtual ~ISignal() = default;
    virtual void Signal() = 0;
};
class Signalled : public engine::Behaviour, public ISignal {
public:
    void Signal() override {}
};

TEST(TeamOpponent, SwapsTheTwoSidesAndGivesUnassignedForEverythingElse) {
    const struct {
        Team team;
        // Values outside the named teams, such as 3 or 255, are tried because a one-byte enum can
        // hold them, for example when cast from a raw byte.
        Team opponent;
    } cases[] = {
        {Team::Alpha, Team::Beta},
        {Team::Beta, Team::Alpha},
        {Team::Unassigned, Team::Unassigned},
        {static_cast<Team>(3), Team::Unassigned},
        {static_cast<Team>(255), Team::Unassigned},
    };
    for (const auto& c : cases) EXPECT_EQ(MyTeamExtensions::Opponent(c.team), c.opponent) << int(c.team);
    static_assert(sizeof(Team) == 1);
}

TEST(MathRound2, RoundsTheSinglePrecisionProductHalfToEven) {
    const struct {
        float value;
        float rounded;
    } cases[] = {
        {0.125f, 0.12f}, {0.115f, 0.12f}, {0.145f, 0.14f}, {0.135f, 0.14f}, {1.005f, 1.f},
        {2.f / 3.f, 0.67f}, {-0.125f, -0.12f}, {0.f, 0.f}, {12.345678f, 12.35f},
        // A product in double precision would lie just above the half and round the other way.
        {0.025f, 0.02f}, {0.045f, 0.04f}, {0.665f, 0.66f}, {2.675f, 2.68f},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtils::Round2(c.value), c.rounded) << c.value;
    // NaN is unequal to itself, so it needs this check and can't stand in the table.
    EXPECT_TRUE(std::isnan(MathUtils::Round2(NAN)));
}

TEST(GeneralConversions, OnlyOneIsTrue) {
    EXPECT_TRUE(GeneralExtensions::ToBool(1));
    EXPECT_FALSE(GeneralExtensions::ToBool(0));
    // Other non-zero numbers are false too, unlike in a plain C++ conversion to bool.
    EXPECT_FALSE(GeneralExtensions::ToBool(2));
    EXPECT_FALSE(GeneralExtensions::ToBool(-1));
    EXPECT_EQ(GeneralExtensions::ToInt(true), 1);
    EXPECT_EQ(GeneralExtensions::ToInt(false), 0);
}

TEST(DefaultLayerMask, IsTheBitOfTheDefaultLayer) {
    // A mask is a bit and not an index: layer 0 gives 1 << 0 = 1.
    EXPECT_EQ(Layers::DefaultMask(), 1);
    EXPECT_EQ(Layers::DefaultMask(), engine::LayerMask::GetMask({"Default"}));
}

class Objects : public ::testing::Test {
protected:
    test::ClientHarness clients{1, 42};
};

TEST_F(Objects, CheckedTreatsAnObjectDestroyedThisFrameAsAbsent) {
    auto& go = GameObject::Create("Doomed");
    auto& marker = go.AddComponent<Marker>();
    auto& signalled = go.AddComponent<Signalled>();
    ISignal* asInterface = &signalled;
    engine::Handle<Marker> handle(marker);
    EXPECT_EQ(ObjectExtensions::Checked(&go), &go);
    EXPECT_EQ(ObjectExtensions::Checked(asInterface), asInterface);

    // No step follows, so the pointers below still point at existing memory, and a plain null test
    // would take the objects for alive.
    engine::Object::Destroy(go);
    EXPECT_EQ(ObjectExtensions::Checked(&go), nullptr);
    EXPECT_EQ(ObjectExtensions::Checked(&marker), nullptr) << "components go with their object";
    EXPECT_EQ(ObjectExtensions::Checked(asInterface), nullptr) << "also when seen through an interface";
    EXPECT_EQ(ObjectExtensions::Checked(handle), nullptr);
    // The cast picks the overload, as a bare nullptr has no type to choose one by.
    EXPECT_EQ(ObjectExtensions::Checked(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(Objects, EnsureComponentAddsOnlyWhenMissing) {
    auto& go = GameObject::Create("Holder");
    auto& first = MyGameObjectExtensions::EnsureComponent<Marker>(go);
    // The second call must find the component of the first; the matching addresses and the count
    // of one both show that nothing was added.
    auto& second = MyGameObjectExtensions::EnsureComponent<Marker>(go);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(go.GetComponents<Marker>().size(), 1u);
}

TEST_F(Objects, ValidateComponentClearsAReferenceWithoutTheComponent) {
    auto& with = GameObject::Create("With");
    with.AddComponent<Marker>();
    auto& without = GameObject::Create("Without");
    // Three cases: an object with the component, one without it, and a handle that was empty from
    // the start and must be accepted quietly.
    engine::Handle<GameObject> good(with), bad(without), none;
    ValidationUtils::ValidateComponent<Marker>(good);
    ValidationUtils::ValidateComponent<Marker>(bad);
    ValidationUtils::ValidateComponent<Marker>(none);
    EXPECT_EQ(good.get(), &with);
    EXPECT_EQ(bad.get(), nullptr);
}

TEST_F(Objects, ValidateComponentsDropsObjectsWithoutTheComponentBelowThemAndKeepsAbsentEntries) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform());
    child.SetActive(false);
    child.AddComponent<Marker>();
    auto& plain = GameObject::Create("Plain");
    auto& doomed = GameObject::Create("Doomed");
    // Plain stands at both ends, so the removal has to cope with a match at the first and at the
    // last place, not just with a single one.
    std::vector<engine::Handle<GameObject>> list{plain, parent, doomed, plain};
    // Destroyed after the list was filled, so its entry remains but leads to nothing. Such an
    // absent entry is kept, and this is why two are left: parent and the empty one.
    engine::Object::Destroy(doomed);
    ValidationUtils::ValidateComponents<Marker>(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), &parent) << "a component on an inactive child counts";
    EXPECT_EQ(list[1].get(), nullptr);
}

TEST_F(Objects, SetLayerRecursivelyReachesEveryDescendantAndIsInLayerComparesByName) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root.transform());
    auto& grandChild = GameObject::Create("GrandChild", &child.transform());
    const int water = engine::LayerMask::NameToLayer("Water");
    LayerUtils::SetLayerRecursively(root, water);
    for (GameObject* go : {&root, &child, &grandChild}) {
        EXPECT_EQ(go->layer(), water) << go->name();
        EXPECT_TRUE(LayerUtils::IsInLayer(*go, "Water"));
        EXPECT_FALSE(LayerUtils::IsInLayer(*go, "Default"));
    }
    // Layer -1 belongs to no name. A test that turned the unknown name into -1 and compared
    // numbers would wrongly say yes here.
    root.SetLayer(-1);
    EXPECT_FALSE(LayerUtils::IsInLayer(root, "NoSuchLayer"));
}

TEST_F(Objects, ObserverUtilsSkipAbsentAndDestroyedEntries) {
    auto& a = GameObject::Create("A");
    a.AddComponent<Marker>().id = 1;
    a.AddComponent<Other>();
    // Two markers on one object, with another component between them, show that all of them are
    // collected and in the order they were added.
    a.AddComponent<Marker>().id = 2;
    auto& b = GameObject::Create("B");
    b.AddComponent<Marker>().id = 3;
    auto& gone = GameObject::Create("Gone");
    gone.AddComponent<Marker>().id = 4;
    auto& child = GameObject::Create("Child", &a.transform());
    // Sits on a child of A, so 5 must not turn up in the result.
    child.AddComponent<Marker>().id = 5;
    engine::Object::Destroy(gone);

    std::vector<Marker*> markers;
    // The list mixes live objects with an empty handle and a destroyed one, and neither of those
    // two may add an entry.
    std::vector<engine::Handle<GameObject>> objects{a, {}, gone, b};
    ObserverUtils::FillWithComponentsFrom(markers, objects);
    std::vector<int> ids;
    // The 10 is handed to each call as data, so ids 1, 2 and 3 arrive as 11, 12 and 13.
    ObserverUtils::FireEvent(markers, 10, [&](Marker& m, int data) { ids.push_back(m.id + data); });
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13})) << "own components only, in order";

    // The list was filled earlier and is now out of date: a null in front and the marker of a
    // destroyed object at the end. Firing has to check each entry again.
    markers.insert(markers.begin(), nullptr);
    engine::Object::Destroy(b);
    ids.clear();
    ObserverUtils::FireEvent(markers, 0, [&](Marker& m, int) { ids.push_back(m.id); });
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST_F(Objects, RandomValueDrawsEveryElementOfTheArray) {
    const std::vector<std::string> clips{"a", "b", "c"};
    std::vector<int> seen(clips.size(), 0);
    // Subtracting the data pointer gives the index, which works only because a reference into the
    // array is returned and not a copy.
    for (int i = 0; i < 300; ++i) ++seen[&ArrayExtensions::RandomValue(clips) - clips.data()];
    // With 300 draws from three elements, missing one by chance is practically impossible, so a
    // zero means an index can't be reached.
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_THROW(ArrayExtensions::RandomValue(std::vector<int>{}), std::invalid_argument);
}

TEST_F(Objects, RandomValueNeverReturnsTheExcludedValueWhenAnotherExists) {
    // The excluded value fills three of four places, so a pick that ignored the exclusion would
    // soon return a 7 within 50 draws.
    const std::vector<int> values{7, 7, 3, 7};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ArrayExtensions::RandomValue(values, 7), 3);
    const std::vector<int> all{1, 2, 3};
    bool drewOne = false;
    // An empty optional means that nothing is excluded, which is different from excluding some
    // default value.
    for (int i = 0; i < 100; ++i) drewOne |= ArrayExtensions::RandomValue(all, std::nullopt) == 1;
    EXPECT_TRUE(drewOne) << "without an excluded value every element can come";
}

TEST_F(Objects, RandomValueWithEveryValueExcludedReturnsTheFirstWithoutDrawing) {
    const std::vector<int> values{5, 5, 5};
    // With nothing left to choose from, the call must still come to an end and return an element
    // rather than draw again for ever.
    EXPECT_EQ(ArrayExtensions::RandomValue(values, 5), 5);
    EXPECT_EQ(ArrayExtensions::RandomValue(std::vector<int>{9}, 9), 9);
}

TEST_F(Objects, RandomValueFollowsTheSeededSource) {
    const std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Seeds anew on each call, so both runs start from the same state and the eight picks must
    // agree one by one.
    auto draw = [&] {
        engine::Random::InitState(99);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(ArrayExtensions::RandomValue(values));
        return out;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(Objects, SmartEventDropsAListenerWhoseTargetIsDestroyedWithoutCallingIt) {
    auto& go = GameObject::Create("Target");
    auto& marker = go.AddComponent<Marker>();
    int calls = 0;
    SmartEvent event;
    event.AddWeakListener<Marker>(marker, [&](Marker&) { ++calls; });
    event.Fire();
    EXPECT_EQ(calls, 1);

    engine::Object::Destroy(go);
    // The event learns of the loss only when it fires: it finds the target gone, skips the call
    // and removes the entry, which brings the count to 0.
    event.Fire();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(SmartEventShared, VisitsLastToFirstAndForgetsCollectedTargets) {
    struct Target {
        std::string name;
    };
    auto kept = std::make_shared<Target>(Target{"kept"});
    auto dropped = std::make_shared<Target>(Target{"dropped"});
    std::vector<std::string> order;
    SmartEvent event;
    // Listeners for the same target are separate entries, and the suffixes 1 and 2 show the order
    // in which they are visited.
    event.AddWeakListener<Target>(kept, [&](Target& t) { order.push_back(t.name + "1"); });
    event.AddWeakListener<Target>(dropped, [&](Target& t) { order.push_back(t.name); });
    event.AddWeakListener<Target>(kept, [&](Target& t) { order.push_back(t.name + "2"); });
    event.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"kept2", "dropped", "kept1"}));
    // One owner, the local variable, is left after three listeners were added and fired, so the
    // event holds weak references only.
    EXPECT_EQ(dropped.use_count(), 1) << "the event does not keep its targets alive";

    // Gives up the last owner, so the target is gone before the next Fire, which then drops one of
    // the three entries.
    dropped.reset();
    order.clear();
    event.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"kept2", "kept1"}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(Objects, SmartEventSurvivesAListenerThatDestroysItsTargetAndFiresAgain) {
    auto& go = GameObject::Create("Target");
    auto& marker = go.AddComponent<Marker>();
    SmartEvent event;
    int calls = 0;
    // The hard case for the event: the entry is removed by the nested Fire while its own function
    // is still on the call stack, so the function must stay alive until it returns, and the outer
    // loop must bear a list that has shrunk.
    event.AddWeakListener<Marker>(marker, [&](Marker& m) {
        ++calls;
        engine::Object::Destroy(m.gameObject());
        event.Fire();   // nested: drops this very listener while it runs
    });
    event.Fire();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(Objects, DebugFacadeWritesErrorsAsWarningsAndForceLogReturnsFalse) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The text is copied into a string, since the view need not outlive the call.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    MyDebug::Log("plain");
    MyDebug::LogWarning(42);
    MyDebug::LogError(std::string("bad"));
    // The false result is part of the contract, and the line is still written, at Info level.
    EXPECT_FALSE(MyDebug::ForceLog(1.5f));
    // Taken off before the checks, because the sink refers to the local list and must not be
    // called once that is gone.
    engine::Log::SetSink({});
    using L = engine::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{
                         {L::Info, "plain"}, {L::Warning, "42"}, {L::Warning, "bad"}, {L::Info, "1.5"}}));
    // Holds in a test run, which has no display to draw on.
    EXPECT_TRUE(MyDebug::IsHeadless());
    static_assert(!MyDebug::IsAI);
}

}  // namespace
