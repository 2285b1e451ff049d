#pragma once
#include "engine/core/Player.h"

namespace torvex {

// The scoreboard's player properties. So far only the mark of a player who was in the match when its
// round ended ("f"); the kill and death counters come with the scoreboard.
class StatsSync {
public:
    StatsSync() = delete;

    static constexpr const char* FinishedPropertyName = "f";

    static void MarkLocalPlayer();
    // False when absent or not a boolean (it comes from another client).
    static bool DidPlayerFinishRound(const engine::net::Player& player);
};

}  // namespace torvex
