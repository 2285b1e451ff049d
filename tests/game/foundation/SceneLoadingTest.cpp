/*
 * Switches scenes through SceneManager and checks which objects survive, together with the loader
 * component and the level descriptor assets. The fixture registers builders for small scenes and
 * starts one client; a load is only requested at first and takes place when that client is
 * stepped. A carried object therefore needs two steps to settle: one in which the scene changes,
 * and one in which its carrier sees the new active scene and either moves the object there or
 * destroys it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/LevelDescriptor.h"
#include "game/foundation/LevelLoader.h"
#include "game/foundation/MatchObjectsCarrier.h"
#include "game/foundation/SceneHelper.h"
#include "game/foundation/SceneNames.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::LevelDescriptor;
using torvex::LevelLoader;
using torvex::MatchObjectsCarrier;
using torvex::SceneHelper;
using torvex::SceneNames;
using torvex::test::ClientHarness;

namespace {

// "MainScene" holds a carried object with a child and an object that stays at home; every other scene
// holds one object named after it.
bool RegisterTestScenes() {
    SceneManager::RegisterBuilder(std::string(SceneNames::kMainScene), [](Scene& s) {
        auto& driver = s.CreateObject("MatchDriver");
        driver.AddComponent<MatchObjectsCarrier>();
        GameObject::Create("DriverChild", &driver.transform());
        s.CreateObject("Scenery");
    });
    // The lambda keeps only the pointer, which stays valid because the names are string literals.
    for (const char* name : {"Map3", "MAP7", "Minimap", "ShopScene", "ConnectionLostScene"})
        SceneManager::RegisterBuilder(name, [name](Scene& s) { s.CreateObject(std::string("In") + name); });
    // A value is returned only so that the call can initialize a fixture member.
    return true;
}

class SceneLoading : public ::testing::Test {
protected:
    // Registered before the engine starts, and by this file only, whatever other files register.
    bool mRegistered = RegisterTestScenes();
    ClientHarness clients{1};

    // On return the scene is built and active, but its first Update is still to come in the next
    // step.
    void LoadAndStep(std::string_view scene) {
        SceneManager::LoadScene(scene);
        clients.Step();
    }
    Scene& kept() { return clients.engine().scenes().keptScene(); }
};

class MatchObjectsCarrierTest : public SceneLoading {
protected:
    void SetUp() override {
        LoadAndStep(SceneNames::kMainScene);
        driver = GameObject::Find("MatchDriver");
        child = GameObject::Find("DriverChild");
        carrier = driver->GetComponent<MatchObjectsCarrier>();
        // A fatal failure in SetUp keeps the test body from running with empty handles.
        ASSERT_TRUE(driver && child && carrier);
    }
    // Handles turn false when their object is destroyed, so the tests can still ask after it is
    // gone.
    Handle<GameObject> driver;
    Handle<GameObject> child;
    Handle<MatchObjectsCarrier> carrier;
};

TEST_F(MatchObjectsCarrierTest, ChangesNothingWhileMainSceneIsActive) {
    for (int frame = 0; frame < 30; ++frame) {
        clients.Step();
        ASSERT_TRUE(driver);
        EXPECT_EQ(&driver->scene(), &kept());
        EXPECT_TRUE(carrier->enabled());
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), SceneNames::kMainScene);
    EXPECT_NE(GameObject::Find("Scenery"), nullptr);
}

struct SceneCase {
    const char* scene;
    // True if the carried object moves into the scene, false if it is destroyed there.
    bool adopts;
};
// GoogleTest picks this up when it prints a parameter; without it the struct would show as raw
// bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class CarrierOnSceneChange : public MatchObjectsCarrierTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(CarrierOnSceneChange, AdoptsIntoMapScenesAndDestroysOtherwise) {
    const SceneCase c = GetParam();
    LoadAndStep(c.scene);   // the scene is built at the end of this frame
    ASSERT_EQ(SceneManager::GetActiveScene().name(), c.scene);
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr) << "objects without a carrier go with MainScene";
    ASSERT_TRUE(driver) << "carried across the load";
    EXPECT_EQ(&driver->scene(), &kept());

    clients.Step();   // the first Update with the new scene active
    if (!c.adopts) {
        EXPECT_FALSE(driver);
        EXPECT_FALSE(child);
        return;
    }
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->scene().name(), c.scene);
    EXPECT_EQ(child->scene().name(), c.scene);
    EXPECT_FALSE(carrier->enabled()) << "the check runs no more";

    // Adoption made the driver an ordinary object of the map, so nothing carries it over the next
    // load.
    LoadAndStep(SceneNames::kShopScene);
    EXPECT_FALSE(driver) << "an adopted object dies with its map";
    EXPECT_FALSE(child);
}

// Map3 and MAP7 show that letter case does not matter, Minimap that containing "map" is not
// enough. The scene names double as test names, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ActiveScenes, CarrierOnSceneChange,
                         ::testing::Values(SceneCase{"Map3", true}, SceneCase{"MAP7", true},
                                           SceneCase{"Minimap", false}, SceneCase{"ShopScene", false},
                                           SceneCase{"ConnectionLostScene", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MatchObjectsCarrierTest, ConnectionFailureSceneLoadsAtTheEndOfTheFrameAndDestroysCarriedObjects) {
    SceneHelper::LoadConnectionFailureScene();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), SceneNames::kMainScene) << "not before the frame's end";
    clients.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), SceneNames::kConnectionLostScene);
    EXPECT_NE(GameObject::Find("InConnectionLostScene"), nullptr);
    clients.Step();
    EXPECT_FALSE(driver);
}

TEST_F(SceneLoading, LevelLoaderReportsNoProgressBeforeALoadAndFullProgressOnceDone) {
    auto& go = GameObject::Create("Loader");
    // Kept across the load, so that its progress can still be read afterwards.
    Object::DontDestroyOnLoad(&go);
    auto& loader = go.AddComponent<LevelLoader>();
    EXPECT_FLOAT_EQ(loader.Progress(), 0.f);

    loader.LoadScene("Map3");
    EXPECT_LT(loader.Progress(), 1.f);
    // The load may take several frames; the limit of 5 keeps one that never ends from hanging the
    // test.
    for (int frame = 0; frame < 5 && SceneManager::GetActiveScene().name() != "Map3"; ++frame) clients.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map3");
    EXPECT_FLOAT_EQ(loader.Progress(), 1.f);
}

TEST_F(SceneLoading, LevelLoaderDestroyedByItsOwnLoadStillCompletesTheLoad) {
    LoadAndStep(SceneNames::kMainScene);
    // Not marked to be kept, so the loader belongs to MainScene and goes with it in the middle of
    // its own work.
    Handle<LevelLoader> loader = &GameObject::Create("Loader").AddComponent<LevelLoader>();
    loader->LoadScene("MAP7");
    clients.Run(5);
    EXPECT_FALSE(loader);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MAP7");
    EXPECT_NE(GameObject::Find("InMAP7"), nullptr);
}

TEST_F(SceneLoading, LevelDescriptorsAreReadFromTheirFolderInFileNameOrder) {
    Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    auto descriptors = Resources::LoadAll<LevelDescriptor>(LevelDescriptor::kFolder);
    ASSERT_EQ(descriptors.size(), 2u);

    EXPECT_EQ(descriptors[0]->name(), "Dust");
    EXPECT_EQ(descriptors[0]->SceneNr, 3);
    EXPECT_TRUE(descriptors[0]->EnabledInDebugMode) << "an absent flag keeps its default";
    EXPECT_EQ(descriptors[0]->poznamka, "desert town, two lanes");
    EXPECT_EQ(SceneNames::Map(descriptors[0]->SceneNr), "Map3");

    EXPECT_EQ(descriptors[1]->name(), "Harbour");
    EXPECT_EQ(descriptors[1]->SceneNr, 7);
    EXPECT_FALSE(descriptors[1]->EnabledInDebugMode);
}

}  // namespace
