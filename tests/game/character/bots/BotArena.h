#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/net/Network.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/bots/Bot.h"
#include "game/character/bots/BotSpawner.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/scenes/BotsBuilder.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

using engine::Vector3;

// An offline client with a walled corridor, its navigation mesh and the pawn hub above "PawnParent":
//   floor x in [-30, 30], z in [-20, 20] (top at y = 0), walled all round, 3 high;
//   a cross wall at x = -15 for z in [-6, 6], with the way round it at both ends;
//   2 m crates: a grid east of the wall, four in the west room away from the line x = -25 to -20.
// The local player stands in the west room at kPlayerAt; bots just east of the cross wall are close to
// the player (13 m) but out of sight, and kFarEast is 50 m away, where no random goal (30 m at most)
// comes within 15 m of the player.
class BotArena : public ::testing::Test {
protected:
    static inline const engine::Vector3 kPlayerAt{-25.f, 0.f, 0.f};
    static inline const engine::Vector3 kBehindWall{-12.f, 0.f, 0.f};
    static inline const engine::Vector3 kFarEast{25.f, 0.f, 0.f};
    static inline const engine::Vector3 kInSight{-20.f, 0.f, 0.f};

    explicit BotArena(std::uint64_t seed = 7) : clients(1, seed) {
        GameSetup::RegisterAll();
        engine::Random::InitState(seed);
        engine::net::Network::SetOfflineMode(true);
        engine::net::Network::CreateRoom("training", engine::net::RoomOptions{});
        engine::NavMeshBuildInput nav;
        Wall(nav, {0.f, -0.5f, 0.f}, {60.f, 1.f, 40.f});
        Wall(nav, {0.f, 1.5f, 20.25f}, {61.f, 3.f, 0.5f});
        Wall(nav, {0.f, 1.5f, -20.25f}, {61.f, 3.f, 0.5f});
        Wall(nav, {30.25f, 1.5f, 0.f}, {0.5f, 3.f, 40.f});
        Wall(nav, {-30.25f, 1.5f, 0.f}, {0.5f, 3.f, 40.f});
        Wall(nav, {-15.f, 1.5f, 0.f}, {0.5f, 3.f, 12.f});
        // Crates, whose sides give cover facing every way; none between the player and kInSight.
        for (float x : {-8.f, -2.f, 4.f, 10.f, 16.f})
            for (float z : {-14.f, -7.f, 0.f, 7.f, 14.f}) Wall(nav, {x, 1.f, z}, {2.f, 2.f, 2.f});
        for (float z : {-14.f, -8.f, 8.f, 14.f}) Wall(nav, {-22.f, 1.f, z}, {2.f, 2.f, 2.f});
        engine::NavMeshBuildSettings settings;
        settings.agentRadius = PawnTemplates::kBodyRadius;
        settings.agentHeight = PawnTemplates::kBodyHeight;
        settings.cellSize = 0.2f;
        EXPECT_TRUE(engine::NavMesh::Build(nav, settings));

        auto& match = engine::GameObject::Create("Match");
        match.AddComponent<PawnEvents>();
        pawns = &engine::GameObject::Create("Pawns", &match.transform());
        pawns->SetTag(PawnController::kPawnParentTag);
    }

    static void Wall(engine::NavMeshBuildInput& nav, const engine::Vector3& center, const engine::Vector3& size) {
        auto& go = engine::GameObject::Create("Wall");
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        nav.AddBox(center, engine::Quaternion::identity, size);
    }

    // The local player's own body on the floor at `feet`, facing +X; it never dies, so that the bots'
    // counts and goals are about it for the whole test.
    PawnMovement& SpawnPlayer(const engine::Vector3& feet = kPlayerAt) {
        if (!player)
            player = &engine::Instantiate(PawnTemplates::kBodyTemplate, feet + engine::Vector3(0.f, 0.05f, 0.f),
                                          engine::Quaternion::Euler(0.f, 90.f, 0.f), &pawns->transform());
        else
            player->transform().SetPosition(feet + engine::Vector3(0.f, 0.05f, 0.f));
        player->SetActive(true);
        player->GetComponent<PawnHealth>()->_invincible = true;
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = true;
        view->ownerId = engine::net::Network::localPlayerId();
        view->viewID = 1001;
        PawnComponent::AttachBody(*player, view, true);
        return *player->GetComponent<PawnMovement>();
    }
    // The life ends and the body is put away, as the respawn cycle does.
    void RemovePlayer() {
        PawnComponent::DetachBody(*player);
        player->SetActive(false);
    }

    // A bot made by a spawner standing at `at`; with `facePlayer` it is turned to face the player the way
    // its own turning leaves it (CorrectionAngle off the exact direction).
    Bot& SpawnBot(const engine::Vector3& at, bool facePlayer = false) {
        auto& point = engine::GameObject::Create("BotSpawner");
        point.transform().SetPosition(at);
        engine::GameObject& body = point.AddComponent<BotSpawner>().SpawnBot(BotsBuilder::kBotTemplate);
        if (facePlayer) {
            engine::Vector3 to = kPlayerAt - at;
            to.y = 0.f;
            body.transform().SetRotation(engine::Quaternion::LookRotation(to) *
                                         engine::Quaternion::Euler(0.f, Bot::CorrectionAngle, 0.f));
        }
        return *body.GetComponent<Bot>();
    }

    // Keeps a bot where it stands and facing the player by its own turning, whatever its decisions.
    static void Pin(Bot& bot) {
        bot.Agent()->SetIsStopped(true);
        bot.Agent()->SetUpdateRotation(false);
    }

    static float HorizontalDistance(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Vector3::Distance({a.x, 0.f, a.z}, {b.x, 0.f, b.z});
    }

    ClientHarness clients;
    engine::GameObject* pawns = nullptr;
    engine::GameObject* player = nullptr;
};

}  // namespace torvex::test
