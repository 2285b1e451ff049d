#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GameState.h"
#include "game/foundation/RootState.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::GameState;
using torvex::RootState;
using torvex::test::ClientHarness;

namespace {

// Builds state trees in a scene of their own. States are found again by their object's name.
class GameStateTree : public ::testing::Test {
protected:
    ClientHarness clients{1};
    std::map<std::string, Handle<GameState>> states;

    GameState& AddState(GameObject& go) {
        auto& state = go.AddComponent<GameState>();
        states[go.name()] = &state;
        return state;
    }
    // A state object under `parent` (nullptr: a root of the scene).
    GameState& State(Scene& scene, const std::string& name, GameObject* parent) {
        GameObject& go = parent ? GameObject::Create(name, &parent->transform()) : scene.CreateObject(name);
        return AddState(go);
    }

    // Loads the scene, then runs its first frame.
    void Load(std::function<void(Scene&)> build) {
        SceneManager::RegisterBuilder("StateTree", std::move(build));
        SceneManager::LoadScene("StateTree");
        clients.Step();
        clients.Step();
    }

    // The states that are enabled on an active object.
    std::set<std::string> Enabled() const {
        std::set<std::string> names;
        for (const auto& [name, state] : states)
            if (state && state->isActiveAndEnabled()) names.insert(name);
        return names;
    }

    // Root
    //   A: A1 (A11, A12), A2 (A21)
    //   B
    void BuildTree(Scene& s, const std::string& initial) {
        auto& rootObject = s.CreateObject("Root");
        auto& root = rootObject.AddComponent<RootState>();
        states["Root"] = &root;
        auto& a = State(s, "A", &rootObject).gameObject();
        auto& a1 = State(s, "A1", &a).gameObject();
        State(s, "A11", &a1);
        State(s, "A12", &a1);
        auto& a2 = State(s, "A2", &a).gameObject();
        State(s, "A21", &a2);
        State(s, "B", &rootObject);
        root._initialState = states.at(initial);
    }
};

TEST_F(GameStateTree, AnInitialStateWithoutSubStatesIsTheOnlyEnabledStateAfterTheFirstFrame) {
    Load([this](Scene& s) { BuildTree(s, "B"); });
    EXPECT_EQ(Enabled(), (std::set<std::string>{"B"}));
    clients.Run(10);
    EXPECT_EQ(Enabled(), (std::set<std::string>{"B"})) << "the root hands over once";
}

// Also shows that a state is not among its own sub-states: it would come first and be entered instead.
TEST_F(GameStateTree, EnteringAStateEntersTheFirstSubStateDownTheTree) {
    Load([this](Scene& s) { BuildTree(s, "A"); });
    EXPECT_EQ(Enabled(), (std::set<std::string>{"A", "A1", "A11"}));
}

TEST_F(GameStateTree, TransitToOwnSubStateExitsTheStateThenEntersTheSubState) {
    Load([this](Scene& s) { BuildTree(s, "A"); });
    states.at("A")->TransitTo(*states.at("A2"));
    EXPECT_EQ(Enabled(), (std::set<std::string>{"A2", "A21"}));

    states.at("A2")->TransitTo(*states.at("A"));
    EXPECT_EQ(Enabled(), (std::set<std::string>{"A", "A1", "A11"}));
    states.at("A")->ForceExit();
    EXPECT_TRUE(Enabled().empty());
}

TEST_F(GameStateTree, SubStatesSkipInactiveObjectsButKeepDisabledStates) {
    Load([this](Scene& s) {
        BuildTree(s, "A");
        states.at("A1")->gameObject().SetActive(false);   // A1, A11, A12 are not sub-states of A
        states.at("A2")->SetEnabled(false);
    });
    EXPECT_EQ(Enabled(), (std::set<std::string>{"A", "A2", "A21"})) << "A's first sub-state is now A2";
}

TEST_F(GameStateTree, AStateDisabledAtLoadStartsAtItsFirstEntryAndThatStartDisablesIt) {
    Load([this](Scene& s) {
        BuildTree(s, "A");
        states.at("B")->SetEnabled(false);
    });
    states.at("A")->TransitTo(*states.at("B"));
    EXPECT_EQ(Enabled(), (std::set<std::string>{"B"}));
    clients.Step();
    EXPECT_TRUE(Enabled().empty());
}

// Two states on one object are each other's sub-state.
TEST_F(GameStateTree, StatesThatAreEachOthersSubStatesEnterAndExitWithoutEndlessRecursion) {
    Load([this](Scene& s) {
        auto& rootObject = s.CreateObject("Root");
        auto& root = rootObject.AddComponent<RootState>();
        auto& twin = GameObject::Create("Twin", &rootObject.transform());
        auto& x = twin.AddComponent<GameState>();
        auto& y = twin.AddComponent<GameState>();
        states["X"] = &x;
        states["Y"] = &y;
        root._initialState = &x;
    });
    EXPECT_EQ(Enabled(), (std::set<std::string>{"X", "Y"})) << "both are on the entered path";

    states.at("X")->ForceExit();
    EXPECT_TRUE(Enabled().empty());
    states.at("Y")->OnEnter();
    EXPECT_EQ(Enabled(), (std::set<std::string>{"X", "Y"}));
    states.at("Y")->TransitTo(*states.at("X"));
    EXPECT_EQ(Enabled(), (std::set<std::string>{"X", "Y"}));
}

}  // namespace
