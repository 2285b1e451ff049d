/*
 * Builds every map and checks it by geometry instead of by its data: rays look for floor and
 * landings, and the navigation mesh has to join the spawn areas. The map number is the test
 * parameter, so each check runs once per map on a freshly loaded scene. A last test, independent
 * of the maps, feeds broken map files to the loader and reads the errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnPool.h"
#include "game/foundation/LevelDescriptor.h"
#include "game/foundation/SceneNames.h"
#include "game/match/SpawnPoint.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/MapData.h"
#include "game/scenes/MapSceneBuilder.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

// GetParam() is the map number. The builders are registered once for the suite, before the first
// load by name.
class EveryMap : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { GameSetup::RegisterAll(); }
    void SetUp() override { clients.engine().scenes().LoadNow(SceneNames::Map(GetParam())); }

    test::ClientHarness clients{1};
};

}  // namespace

TEST_P(EveryMap, BuildsTheSceneTheMatchLooksFor) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map" + std::to_string(GetParam()));
    GameObject* parent = GameObject::FindWithTag(PawnController::kPawnParentTag);
    ASSERT_NE(parent, nullptr);
    auto* pool = parent->GetComponentInParent<PawnPool>();
    ASSERT_NE(pool, nullptr);
    // No body has been taken yet, so the pool still holds its full number.
    EXPECT_EQ(pool->AvailableCount(), MapSceneBuilder::kBodiesInPool);
    EXPECT_NE(parent->GetComponentInParent<PawnEvents>(), nullptr);
    EXPECT_NE(TeamSpawning::Instance(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(GameObject::FindWithTag("CameraInit"), nullptr);
    EXPECT_GE(GameObject::Find("Ladders")->transform().childCount(), 1);
    EXPECT_GE(GameObject::Find("BotSpawnPoints")->transform().childCount(), 1);
}

TEST_P(EveryMap, EachTeamHasSpawnAreasOverTheFloor) {
    int alpha = 0, beta = 0;
    // The conditional picks the counter to raise; a point that is not Alpha's counts as Beta's.
    for (SpawnPoint* point : engine::Object::FindObjectsOfType<SpawnPoint>()) {
        (point->Team() == Team::Alpha ? alpha : beta) += 1;
        // The ray starts half a unit above the point, so that it does not begin inside the floor,
        // and with a length of 2 it reaches 1.5 below it. The hit must then lie within 0.01 of the
        // point's own height.
        const Vector3 start = point->transform().position() + Vector3(0.f, 0.5f, 0.f);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(start, Vector3::down, hit, 2.f, engine::LayerMask::GetMask({"Default"})))
            << point->gameObject().name();
        EXPECT_NEAR(hit.point.y, point->transform().position().y, 0.01f) << point->gameObject().name();
        // The whole square is floor too: the pawn may appear at any corner of it.
        const float half = (point->_squareSize - 0.5f) * 0.5f;
        // The corners are drawn in by a quarter unit on each side: a square of 4.5 gives a half of
        // 2, where its real edge is at 2.25.
        for (Vector3 corner : {Vector3(-half, 0, -half), Vector3(half, 0, -half), Vector3(-half, 0, half), Vector3(half, 0, half)})
            EXPECT_TRUE(engine::Physics::Raycast(start + corner, Vector3::down, 2.f)) << point->gameObject().name();
    }
    EXPECT_GE(alpha, 2);
    EXPECT_GE(beta, 2);
}

TEST_P(EveryMap, NavigationJoinsTheTwoSpawnAreasAndReachesTheUpperLevels) {
    ASSERT_TRUE(engine::NavMesh::isBuilt());
    std::vector<Vector3> alpha, beta;
    for (SpawnPoint* point : engine::Object::FindObjectsOfType<SpawnPoint>())
        (point->Team() == Team::Alpha ? alpha : beta).push_back(point->transform().position());
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(alpha.front(), beta.front(), path));
    // The status is checked besides the result, because only PathComplete says that the route goes
    // all the way to its end.
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);

    // Every bot spawn point, the raised ones included, lies on the mesh and is reachable on foot or
    // by ramp from the first spawn area.
    for (engine::Transform* bot : GameObject::Find("BotSpawnPoints")->transform().children()) {
        engine::NavMeshHit hit;
        // The spawn point need not lie exactly on the mesh, only within one unit of it; the path
        // then leads to the nearest place found on the mesh.
        ASSERT_TRUE(engine::NavMesh::SamplePosition(bot->position(), 1.f, hit));
        engine::NavMeshPath toBot;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(alpha.front(), hit.position, toBot));
        EXPECT_EQ(toBot.status(), engine::NavMeshPathStatus::PathComplete);
    }
}

TEST_P(EveryMap, HasADescriptorOfItsNumber) {
    bool found = false;
    // Once a descriptor matches, |= keeps the result true through the rest of the list.
    for (const auto& d : engine::Resources::LoadAll<LevelDescriptor>(LevelDescriptor::kFolder)) found |= d->SceneNr == GetParam();
    EXPECT_TRUE(found);
}

TEST_P(EveryMap, EveryLadderLeadsFromFloorToALanding) {
    for (engine::Transform* ladder : GameObject::Find("Ladders")->transform().children()) {
        SCOPED_TRACE(ladder->gameObject().name());
        auto* volume = ladder->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        // A trigger, so that the climber can enter the volume instead of bumping into it.
        EXPECT_TRUE(volume->isTrigger());
        engine::Transform* enter = ladder->Find("EnterPoint");
        ASSERT_NE(enter, nullptr);
        const int walls = engine::LayerMask::GetMask({"Default"});
        const Vector3 foot = enter->position();
        // The volume is expected to stand 0.2 taller than the climb: a box of 3.2 means a landing
        // 3 above the foot.
        const float height = volume->size().y - 0.2f;
        // Starting half a unit up with a length of 1, the ray accepts a floor at most half a unit
        // below the foot.
        EXPECT_TRUE(engine::Physics::Raycast(foot + Vector3(0, 0.5f, 0), Vector3::down, 1.f, walls));   // floor below
        EXPECT_TRUE(engine::Physics::Raycast(foot + Vector3(0, 1.f, 0), enter->forward(), 1.f, walls));  // wall ahead
        // Where the climber is pushed at the top: 2 units on, ground at the landing's height.
        engine::RaycastHit landing;
        // The ray starts one unit above the expected landing and ends one below it. For a climb of
        // 3 it runs from 4 to 2 above the foot, and the hit must be within 0.05 of 3.
        ASSERT_TRUE(engine::Physics::Raycast(foot + enter->forward() * 2.f + Vector3(0, height + 1.f, 0), Vector3::down,
                                             landing, 2.f, walls));
        EXPECT_NEAR(landing.point.y, foot.y + height, 0.05f);
    }
}

// Range leaves out its end value, hence the + 1 that brings in the last map.
INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Range(1, MapSceneBuilder::kMapCount + 1));

// Each file breaks one rule, and the error has to point at the entry concerned, counted from 0:
// boxes[1] is the second box. A map with spawn points for one team alone has no single faulty
// entry, so the list as a whole is named.
TEST(MapData, BrokenFilesAreErrorsNamingFileAndField) {
    test::ClientHarness clients{1};
    engine::Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    const struct {
        const char* file;
        const char* mentions;
    } cases[] = {
        {"UnknownMaterial", "boxes[1].material"},
        {"BadTeam", "spawnPoints[0].team"},
        {"OneTeamOnly", "spawnPoints"},
        {"FlatBox", "boxes[0].size"},
        {"MissingPosition", "ramps[0].position"},
    };
    for (const auto& c : cases) {
        try {
            engine::Resources::Load<MapData>(std::string("maps/") + c.file);
            // Does not leave the test, so one file that loads by mistake does not hide the results
            // of the others.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}
