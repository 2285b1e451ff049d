#pragma once
#include "engine/math/Vector3.h"

namespace torvex {

// The network messages a weapon asks its owner to send.
class IWeaponSync {
public:
    virtual ~IWeaponSync() = default;
    virtual void SendShotMessage() = 0;
    virtual void SendReloadMessage() = 0;
    virtual void SendShotWithWallHitMessage(const engine::Vector3& hitPoint, const engine::Vector3& normal) = 0;
};

}  // namespace torvex
