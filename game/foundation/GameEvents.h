#pragma once
#include "engine/core/Event.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"

namespace torvex {

// The game-wide hub of match events. Its subscriber lists live as long as the client and survive
// scene changes, so every subscriber removes itself when it is destroyed or disabled.
class GameEvents {
public:
    GameEvents() = delete;

    using PlayerRecord = const engine::net::Player*;   // nullptr: no such player

    static inline engine::PerClient<engine::Event<>> MatchFinished;
    static inline engine::PerClient<engine::Event<>> LocalPlayerSpawned;
    static inline engine::PerClient<engine::Event<>> LocalPlayerDidKill;
    static inline engine::PerClient<engine::Event<>> LocalPlayerWasKilled;
    static inline engine::PerClient<engine::Event<int>> LocalPlayerWasKilledBy;   // killer's player id
    static inline engine::PerClient<engine::Event<PlayerRecord, PlayerRecord>> AnyPlayerKilled;   // victim, killer

    static void NotifyMatchFinished() { MatchFinished->Raise(); }
    static void NotifyLocalPlayerSpawned() { LocalPlayerSpawned->Raise(); }
    static void NotifyLocalPlayerDidKill() { LocalPlayerDidKill->Raise(); }
    // Always both, in this order; the id keeps its sign (-1 stays -1).
    static void NotifyLocalPlayerKilledBy(short attackerId) {
        LocalPlayerWasKilled->Raise();
        LocalPlayerWasKilledBy->Raise(static_cast<int>(attackerId));
    }
    static void NotifyAnyPlayerKilled(PlayerRecord killee, PlayerRecord killer) { AnyPlayerKilled->Raise(killee, killer); }
};

}  // namespace torvex
