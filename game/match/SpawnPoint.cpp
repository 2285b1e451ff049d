/*
 * Assigns the local player's team, then creates that player's networked root at a random place
 * around the point.
 */
#include "game/match/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnInfo.h"

namespace torvex {

engine::GameObject* SpawnPoint::SpawnLocalPlayer(SpawnParams params) {
    using engine::net::Network;
    PawnInfo::SetLocalPlayerTeam(Network::offlineMode() ? torvex::Team::Alpha : _team);
    auto data = PawnInfo::CreateInstantiationData(params.skinColor);
    // Half a unit less than the side keeps a quarter unit free at each edge: side 4 gives spread
    // 3.5 and offsets from -1.75 to 1.75.
    const float spread = _squareSize - 0.5f;
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    const engine::Vector3 position = transform().position() + engine::Vector3(spread * (r1 - 0.5f), 0.5f, spread * (r2 - 0.5f));
    return Network::Instantiate(PawnController::kTemplateName, position, transform().rotation(), 0, std::move(data));
}

}  // namespace torvex
