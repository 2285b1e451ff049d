/*
 * Draws one of the given points at random, scatters around it, snaps the result to the navigation
 * mesh and has the network create the chicken there. Each check that fails returns false before
 * anything is created.
 */
#include "game/character/bots/ChickenManager.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/net/Network.h"
#include "game/character/bots/Chicken.h"

namespace torvex {

bool ChickenManager::SpawnChicken(std::span<engine::Transform* const> spawnPoints) {
    // An empty list has nothing to draw from.
    if (!engine::net::Network::isMasterClient() || spawnPoints.empty()) return false;
    const engine::Transform* point = spawnPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))];
    if (!point) return false;
    // The scatter is a sphere, so the sum can lie up to 15 above or below the point; the mesh
    // search reaches 20, further than the scatter.
    const engine::Vector3 around = point->position() + engine::Random::insideUnitSphere() * kScatter;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(around, kMeshSearchDistance, hit, engine::NavMesh::AllAreas)) return false;
    return engine::net::Network::InstantiateRoomObject(Chicken::kTemplateName, hit.position, engine::Quaternion::identity, 0) !=
           nullptr;
}

}  // namespace torvex
