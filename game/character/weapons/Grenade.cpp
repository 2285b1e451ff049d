#include "game/character/weapons/Grenade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"

namespace torvex {

void Grenade::Throw(const engine::Vector3& position, const engine::Vector3& direction, double startTime, int ownerId,
                    Team ownerTeam) {
    mThrown = true;
    mThrowTime = engine::Time::time();
    mOwnerTeam = ownerTeam;
    mIsMine = ownerId == engine::net::Network::localPlayerId();
    mOwnerId = ownerId;
    transform().SetPosition(position);
    mDetonationTime = startTime + static_cast<double>(timeToExplode);
    mDirection = direction;
}

void Grenade::Update() {
    if (!mThrown || engine::net::Network::time() < mDetonationTime) return;
    SetEnabled(false);
    Destroy(&gameObject());
}

}  // namespace torvex
