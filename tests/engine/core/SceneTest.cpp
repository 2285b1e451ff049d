/*
 * Checks scene switching, objects kept across loads, templates and state held per client. Two
 * scene builders and one template are registered during static initialisation, and the tests then
 * refer to them by name. Loading a scene is a request: the tests call it, step the harness, and
 * then look for the objects the builder creates.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// Copies `configured` when Awake runs, which makes the order visible: -1 means Awake has not run,
// 0 that it ran before the builder set the value, and 5 or 9 that it ran afterwards.
struct Marker : Behaviour {
    int awakeField = -1;
    int configured = 0;
    void Awake() override { awakeField = configured; }
};

// Exists for the side effect of its initialiser, which registers the names once for all tests
// here.
const bool kRegistered = [] {
    SceneManager::RegisterBuilder("SceneA", [](Scene& s) {
        auto& go = s.CreateObject("InA");
        // The value is set after AddComponent has returned, so Awake sees it just because waking
        // is held back until the builder is done.
        go.AddComponent<Marker>().configured = 5;
    });
    SceneManager::RegisterBuilder("SceneB", [](Scene& s) { s.CreateObject("InB"); });
    Templates::Register("Crate", [](GameObject& root) {
        root.AddComponent<Marker>().configured = 9;
        GameObject::Create("Lid", &root.transform());
    });
    return true;
}();

class Scenes : public ::testing::Test {
protected:
    ClientHarness clients{1};
};

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrameAndReplacesTheScene) {
    SceneManager::LoadScene("SceneA");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    clients.Step();
    auto* inA = GameObject::Find("InA");
    ASSERT_NE(inA, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneA");
    EXPECT_EQ(inA->GetComponent<Marker>()->awakeField, 5) << "the builder's values are set before Awake";

    // The raw pointer must not be used once the scene is replaced; the handle can still be asked
    // and reads null.
    Handle<GameObject> handle(inA);
    SceneManager::LoadScene("SceneB");
    clients.Step();
    EXPECT_FALSE(handle);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("SceneA"));
}

TEST_F(Scenes, AnAsyncLoadCompletesOnALaterFrame) {
    AsyncOperation op = SceneManager::LoadSceneAsync("SceneA");
    EXPECT_FALSE(op.isDone());
    // One step is enough for LoadScene, but the asynchronous load is still pending after it and
    // completes in the second.
    clients.Step();
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    clients.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.f);
    EXPECT_NE(GameObject::Find("InA"), nullptr);
}

TEST_F(Scenes, AnUnknownSceneNameIsAnError) {
    // The name is checked in the call itself, so the error reaches the caller and does not surface
    // in a later frame.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndCanBeMovedIntoAScene) {
    auto& kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(&kept);
    SceneManager::LoadScene("SceneA");
    clients.Step();
    ASSERT_NE(GameObject::Find("Kept"), nullptr);

    // Moving the object into a scene ends its exemption from loads, so the next switch destroys
    // it.
    SceneManager::MoveGameObjectToScene(kept, SceneManager::GetActiveScene());
    EXPECT_EQ(kept.scene().name(), "SceneA");
    SceneManager::LoadScene("SceneB");
    clients.Step();
    EXPECT_EQ(GameObject::Find("Kept"), nullptr) << "a moved object lives and dies with its scene";
}

TEST_F(Scenes, AStaticHandleReadsNullOnceItsSceneIsGone) {
    // Being static, it outlives the scene and the harness of this test, which is why it holds a
    // handle and not a pointer.
    static PerClient<Handle<Marker>> sInstance;
    SceneManager::LoadScene("SceneA");
    clients.Step();
    *sInstance = GameObject::Find("InA")->GetComponent<Marker>();
    EXPECT_TRUE(*sInstance);
    SceneManager::LoadScene("SceneB");
    clients.Step();
    EXPECT_FALSE(*sInstance);
}

TEST_F(Scenes, TemplatesBuildTheirObjectsAndWakeThemAfterTheBuilderRan) {
    // Unlike a scene load, this builds and wakes the objects before it returns, so no step is
    // needed.
    auto& crate = Instantiate("Crate", Vector3(1, 2, 3));
    EXPECT_EQ(crate.GetComponent<Marker>()->awakeField, 9);
    EXPECT_EQ(crate.transform().position(), Vector3(1, 2, 3));
    EXPECT_NE(crate.transform().Find("Lid"), nullptr);
    EXPECT_THROW(Instantiate("NoSuchTemplate"), std::invalid_argument);
}

TEST(Clients, EachClientHasItsOwnStaticsAndObjects) {
    // Both clients start from 10 and change their own copy: 10 + 1 = 11 on client 0 and 10 + 5 =
    // 15 on client 1. A shared counter would read 16 on both.
    static PerClient<int> sCounter{10};
    ClientHarness clients{2};
    clients.On(0, [] { *sCounter += 1; GameObject::Create("OnlyOnZero"); });
    clients.On(1, [] { *sCounter += 5; });
    EXPECT_EQ(clients.On(0, [] { return *sCounter; }), 11);
    EXPECT_EQ(clients.On(1, [] { return *sCounter; }), 15);
    EXPECT_EQ(clients.On(1, [] { return GameObject::Find("OnlyOnZero"); }), nullptr);
}

}  // namespace
