#pragma once

namespace torvex {

// A component of the award object that reacts to the local player's kills (relayed by PlayerEventsListener).
class IFragHandler {
public:
    virtual void OnFrag(int victimId) = 0;

protected:
    ~IFragHandler() = default;
};

}  // namespace torvex
