/*
 * Covers values, events and object sets that are shared as assets. A variable stores a write first
 * and then raises Changed, and only if the value really differs; unloading writes the default back
 * through the same setter, so remaining subscribers hear it. GameEvent assets pass a raise on to
 * their subscribers, among them GameEventListener components, which subscribe while enabled and
 * run their own responses. Tests of bare variables and events need no engine, while those that
 * load assets or create objects start a client first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventListener.h"
#include "game/foundation/GameEventOf.h"
#include "game/foundation/GameObjectRuntimeSet.h"
#include "game/foundation/GameObjectVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PlayerState.h"
#include "game/foundation/StringVariable.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using Text = std::optional<std::string>;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Records every Changed of a variable through a keyed lambda.
template <class T>
struct ChangeLog {
    std::vector<T> heard;
    // The lambda holds this log's address, which is also the key, so the log must neither move nor
    // die while the variable can still raise.
    void Follow(Variable<T>& variable) {
        variable.Changed.Add(this, [this](T value) { heard.push_back(value); });
    }
};

template <class T>
struct ChangeCase {
    T before;
    T after;
    bool raises;
};

// Sets `before` with nobody listening, then `after` with a listener, and reports what was heard.
template <class V, class T>
std::vector<T> HeardWhenSetting(const T& before, const T& after) {
    V variable;
    variable.SetValue(before);
    ChangeLog<T> log;
    log.Follow(variable);
    variable.SetValue(after);
    return log.heard;
}

// signbit also catches -0, for which f < 0 is false.
std::string Show(float f) { return std::isnan(f) ? "NaN" : std::to_string(f) + (std::signbit(f) ? " (neg)" : ""); }
std::string Show(const Text& t) { return t ? "\"" + *t + "\"" : "absent"; }

TEST(VariableChange, FloatsChangeOnlyWhenTheNumberChangesAndNaNEqualsNaN) {
    // Plain == already treats 0 and -0 as equal, as wanted, but it finds NaN unequal to itself, so
    // a setter built on it alone would raise for NaN to NaN.
    const ChangeCase<float> cases[] = {
        {0.f, 0.f, false},    {0.f, -0.f, false},  {-0.f, 0.f, false}, {kNaN, kNaN, false},
        {0.f, kNaN, true},    {kNaN, 1.f, true},   {1.f, 2.f, true},   {kInf, kInf, false},
        {kInf, -kInf, true},
    };
    for (const auto& c : cases) {
        auto heard = HeardWhenSetting<FloatVariable>(c.before, c.after);
        SCOPED_TRACE(Show(c.before) + " -> " + Show(c.after));
        ASSERT_EQ(heard.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            EXPECT_TRUE(std::isnan(c.after) ? std::isnan(heard[0]) : heard[0] == c.after);
        }
    }
}

TEST(VariableChange, TextChangesBetweenAbsentEmptyAndPresentTexts) {
    // Absent is a value like any other here: red to absent raises, absent to absent does not.
    const ChangeCase<Text> cases[] = {
        {std::nullopt, std::nullopt, false},
        {std::nullopt, "", true},
        {"", std::nullopt, true},
        {"", "", false},
        {"red", std::nullopt, true},
        {"red", "red", false},
        {"red", "blue", true},
        {std::nullopt, "red", true},
    };
    for (const auto& c : cases) {
        auto heard = HeardWhenSetting<StringVariable>(c.before, c.after);
        SCOPED_TRACE(Show(c.before) + " -> " + Show(c.after));
        EXPECT_EQ(heard, c.raises ? std::vector<Text>{c.after} : std::vector<Text>{});
    }
}

TEST(VariableChange, RewritingTrueIsSilentAndFalseThenRaisesOnce) {
    BoolVariable flag;
    flag.SetValue(true);
    ChangeLog<bool> log;
    log.Follow(flag);
    flag.SetValue(true);
    EXPECT_TRUE(log.heard.empty());
    flag.SetValue(false);
    flag.SetValue(false);
    EXPECT_EQ(log.heard, std::vector<bool>{false});
    EXPECT_FALSE(flag) << "the variable stands in a condition as its value";
}

TEST(VariableChange, AWriteWithoutSubscribersStillStoresAndHandlersSeeTheNewValue) {
    IntVariable count;
    count.SetValue(7);
    EXPECT_EQ(count.Value(), 7);

    int seenInHandler = 0;
    // The handler reads the variable instead of its argument, so this shows the order: with the
    // raise before the store it would see 7, not -3.
    count.Changed.Add(&seenInHandler, [&](int) { seenInHandler = count.Value(); });
    count.SetValue(-3);
    EXPECT_EQ(seenInHandler, -3);
}

TEST(VariableChange, EveryVariableStartsAtTheDefaultOfItsType) {
    EXPECT_FALSE(BoolVariable{}.Value());
    EXPECT_EQ(IntVariable{}.Value(), 0);
    EXPECT_EQ(FloatVariable{}.Value(), 0.f);
    EXPECT_EQ(StringVariable{}.Value(), std::nullopt);
}

class SharedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
        // A scene that creates nothing, so switching to it brings in no object that could hold an
        // asset.
        engine::SceneManager::RegisterBuilder("SharedVariablesEmpty", [](engine::Scene&) {});
    }
    // A scene switch unloads every asset nothing references any more.
    void SwitchScene() {
        engine::SceneManager::LoadScene("SharedVariablesEmpty");
        clients.Step();
    }
    test::ClientHarness clients{1};
};

TEST_F(SharedAssets, UnloadingResetsTheValueAndARemainingSubscriberHearsIt) {
    auto flag = engine::Resources::Load<BoolVariable>("SharedVariables/IsLocalPawnAlive");
    flag->SetValue(true);
    std::vector<bool> heard;
    flag->Changed.Add(&heard, [&](bool v) { heard.push_back(v); });
    // The test's own pointer would keep the asset loaded. The subscription made above does not
    // count as a reference, so the switch below can unload it.
    flag.reset();

    SwitchScene();
    EXPECT_FALSE(engine::Resources::IsLoaded("SharedVariables/IsLocalPawnAlive"));
    EXPECT_EQ(heard, std::vector<bool>{false});

    auto reloaded = engine::Resources::Load<BoolVariable>("SharedVariables/IsLocalPawnAlive");
    EXPECT_FALSE(reloaded->Value()) << "the value is never stored in the file";
}

TEST_F(SharedAssets, UnloadingAVariableAtItsDefaultRaisesNothing) {
    // Adopt places an object made in memory under an asset path, so it is unloaded like a loaded
    // one.
    auto amount = engine::Resources::Adopt("SharedVariables/Readiness", std::make_shared<FloatVariable>());
    int raises = 0;
    amount->Changed.Add(&raises, [&](float) { ++raises; });
    amount.reset();
    SwitchScene();
    EXPECT_EQ(raises, 0);
}

TEST_F(SharedAssets, AConstantTextIsLockedAgainstWritesAndKeptThroughUnloading) {
    auto title = engine::Resources::Load<StringVariable>("SharedVariables/ConstantTitle");
    EXPECT_TRUE(title->_useConstantValue);
    EXPECT_EQ(title->Value(), std::nullopt) << "only the editor's validation applies the constant";

    std::vector<Text> heard;
    title->Changed.Add(&heard, [&](Text t) { heard.push_back(t); });
    // Copies the constant into the value, which raises Changed, and leaves the setter locked.
    title->Validate();
    EXPECT_EQ(title->Value(), Text("Torvex"));
    title->SetValue("Other");
    EXPECT_EQ(title->Value(), Text("Torvex"));

    // Called directly because after a real unload there would be no object left to look at. The
    // reset tries to write while the lock is still on and is ignored; the two constant fields are
    // cleared all the same.
    title->OnDisable();   // what unloading runs
    EXPECT_EQ(title->Value(), Text("Torvex")) << "the reset goes through the locked setter";
    EXPECT_FALSE(title->_useConstantValue);
    EXPECT_EQ(title->_constantValue, std::nullopt);
    // The single entry comes from Validate; the refused write and the refused reset are silent.
    EXPECT_EQ(heard, std::vector<Text>{Text("Torvex")});
}

TEST_F(SharedAssets, ValidatingWithoutAConstantUnlocksAndMakesTheTextAbsent) {
    auto text = engine::Resources::Load<StringVariable>("SharedVariables/FreeText");
    EXPECT_EQ(text->_constantValue, std::nullopt) << "null in the file is no text";
    text->SetValue("typed");
    // With no constant in use, validation drops what was typed and leaves the setter open.
    text->Validate();
    EXPECT_EQ(text->Value(), std::nullopt);
    text->SetValue("again");
    EXPECT_EQ(text->Value(), Text("again"));

    // Locks the text, then validates with the flag off again. The second Validate has to write the
    // absent text, which the setter would ignore if the lock from the first were still on.
    text->_useConstantValue = true;
    text->_constantValue = "";
    text->Validate();
    text->_useConstantValue = false;
    text->Validate();
    EXPECT_EQ(text->Value(), std::nullopt) << "validation lifts an earlier lock first";
}

TEST_F(SharedAssets, AFlagOfTheWrongTypeIsAnErrorNamingTheFileAndField) {
    try {
        engine::Resources::Load<StringVariable>("SharedVariables/BrokenFlag");
        FAIL() << "expected an asset error";
    } catch (const engine::AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("BrokenFlag.json"), std::string::npos) << message;
        EXPECT_NE(message.find("_useConstantValue"), std::string::npos) << message;
    }
}

TEST_F(SharedAssets, PlayerStateFlagsAreClearedWhenLoaded) {
    auto state = std::make_shared<PlayerState>();
    state->IsAlive = state->IsOnLadder = true;
    // Adopt counts as loading, and loading clears both flags, whatever they held.
    engine::Resources::Adopt("SharedVariables/PlayerState", state);
    EXPECT_FALSE(state->IsAlive);
    EXPECT_FALSE(state->IsOnLadder);
}

TEST_F(SharedAssets, AnObjectVariableReadsNullOnceItsObjectIsDestroyed) {
    GameObjectVariable pawn;
    auto& go = engine::GameObject::Create("Pawn");
    pawn.value = go;
    EXPECT_EQ(pawn.value.get(), &go);
    engine::Object::Destroy(go);
    // No frame is stepped: the handle reads null as soon as Destroy is called.
    EXPECT_EQ(pawn.value.get(), nullptr);
}

class RuntimeSet : public ::testing::Test {
protected:
    // Has to come before a and b: members are built in this order, so the objects are created with
    // a client running.
    test::ClientHarness clients{1};
    GameObjectRuntimeSet set;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
};

TEST_F(RuntimeSet, AddingTheSameObjectTwiceKeepsOneEntryInOrder) {
    set.Add(&a);
    set.Add(&b);
    // A repeat neither adds an entry nor moves the object to the end, and null is ignored.
    set.Add(&a);
    set.Add(nullptr);
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Items()[0].get(), &a);
    EXPECT_EQ(set.Items()[1].get(), &b);
}

TEST_F(RuntimeSet, RemovingAnObjectThatIsNotThereChangesNothing) {
    set.Add(&a);
    set.Remove(&b);
    set.Remove(nullptr);
    EXPECT_EQ(set.Count(), 1);
    set.Remove(&a);
    EXPECT_EQ(set.Count(), 0);
}

TEST_F(RuntimeSet, ADestroyedObjectCanStillRemoveItselfAndIsNotAdded) {
    set.Add(&a);
    set.Add(&b);
    engine::Object::Destroy(a);
    EXPECT_EQ(set.Items()[0].get(), nullptr) << "a destroyed entry reads as absent until removed";
    // The entry already reads null, so Remove cannot find it by comparing what get returns; it
    // must still match this object and leave the other entry alone.
    set.Remove(&a);   // as from the object's own teardown in this frame
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Items()[0].get(), &b);

    set.Add(&a);
    EXPECT_EQ(set.Count(), 1);
}

TEST(GameEventAsset, RaisingWithoutSubscribersDoesNothingAndWithThemPassesTheArgument) {
    GameEvent plain;
    GameEventInt withId;
    // Raises without subscribers are not kept for later: ids ends up with -1 only and calls with
    // 1.
    plain.Raise();
    withId.Raise(4);

    int calls = 0;
    std::vector<int> ids;
    plain.Fired.Add(&calls, [&] { ++calls; });
    withId.Fired.Add(&ids, [&](int id) { ids.push_back(id); });
    plain.Raise();
    withId.Raise(-1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ids, std::vector<int>{-1});
}

class EventListener : public ::testing::Test {
protected:
    std::vector<std::string> heard;   // outlives the clients, whose teardown disables the listeners
    // Held by the fixture too, so that a test can ask an event for subscribers even when its
    // listener was not given it.
    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
    std::shared_ptr<GameEventString> textEvent = std::make_shared<GameEventString>();
    test::ClientHarness clients{1};

    // Built inactive, as a scene builder would: fields first, then the object wakes.
    GameEventListener& MakeListener(bool withEvent, bool withTextEvent) {
        auto& go = engine::GameObject::Create("Listener");
        go.SetActive(false);
        auto& listener = go.AddComponent<GameEventListener>();
        if (withEvent) listener._gameEvent = event;
        if (withTextEvent) listener._gameEventString = textEvent;
        listener._actionToInvoke.Add([this] { heard.push_back("fired"); });
        listener._actionToInvokeString.Add([this](const std::string& s) { heard.push_back("text:" + s); });
        go.SetActive(true);
        return listener;
    }
};

TEST_F(EventListener, RunsItsResponsesWhileEnabledOnly) {
    auto& listener = MakeListener(true, true);
    event->Raise();
    textEvent->Raise("hello");
    EXPECT_EQ(heard, (std::vector<std::string>{"fired", "text:hello"}));

    listener.SetEnabled(false);
    EXPECT_FALSE(event->Fired.HasSubscribers());
    EXPECT_FALSE(textEvent->Fired.HasSubscribers());
    listener.SetEnabled(true);
    event->Raise();
    // Two entries from before plus one; a doubled subscription would make 4.
    EXPECT_EQ(heard.size(), 3u) << "re-enabling subscribes once, not twice";
}

TEST_F(EventListener, WithNeitherAssetItSubscribesToNothing) {
    auto& listener = MakeListener(false, false);
    EXPECT_FALSE(event->Fired.HasSubscribers());
    EXPECT_FALSE(textEvent->Fired.HasSubscribers());
    listener.SetEnabled(false);   // nothing to take away, nothing to fail
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventListener, AResponseBoundToADestroyedObjectIsSkipped) {
    auto& listener = MakeListener(true, false);
    auto& target = engine::GameObject::Create("Target");
    // Bound to target, this response runs only while target exists. The unbound one added in
    // MakeListener goes on, so the second raise adds just "fired".
    listener._actionToInvoke.Add(target, [this](engine::GameObject& go) { heard.push_back(go.name()); });
    event->Raise();
    engine::Object::Destroy(target);
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"fired", "Target", "fired"}));
}

}  // namespace
