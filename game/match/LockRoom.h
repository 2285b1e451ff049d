#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

class RoomTimer;

// Near the end of a round newcomers would only see the results: once fewer than 45 s are left, the
// master client closes the room and hides it from matchmaking. A client that becomes master later
// keeps checking and locks it then.
class LockRoom final : public engine::Behaviour {
public:
    static constexpr int kLockBelowSecondsLeft = 45;
    static constexpr float kCheckInterval = 5.f;   // seconds of game time

    engine::Handle<RoomTimer> _roomTimer;

protected:
    void Start() override;

private:
    engine::Routine Locking();
};

}  // namespace torvex
