#pragma once

namespace torvex {

// A component of the award object that reacts to the local player's deaths (relayed by PlayerEventsListener).
class IDeathHandler {
public:
    virtual void OnDeath(int killerId) = 0;

protected:
    ~IDeathHandler() = default;
};

}  // namespace torvex
