#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace torvex {

// The editor values of the match scene, from assets/config/match.json. The environment variable
// TORVEX_ROUND_SECONDS (whole seconds above 0) replaces the round's length, so that tests and smoke
// runs play short rounds.
class MatchConfig final : public engine::Asset {
public:
    static constexpr const char* kPath = "config/match";
    static constexpr const char* kRoundSecondsVariable = "TORVEX_ROUND_SECONDS";

    std::int32_t roundDuration = 0;   // whole seconds

    void Read(engine::AssetReader& reader) override;

    // The round's length with the environment's override applied. A file or variable that does not give
    // a whole number of seconds above 0 is an engine::AssetError naming it.
    static std::int32_t RoundDuration();
};

}  // namespace torvex
