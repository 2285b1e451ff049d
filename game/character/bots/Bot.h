#pragma once
#include <cstdint>

#include "engine/core/PerClient.h"

namespace torvex {

// The offline bots of a training match. So far only the difficulty the main screen chooses for them;
// the bots themselves and their set-up come later.
class Bot {
public:
    enum class GameDifficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2 };

    // The difficulty of the coming or running training match; read by the bots and the money awards.
    static inline engine::PerClient<GameDifficulty> Difficulty{GameDifficulty::Easy};
};

}  // namespace torvex
