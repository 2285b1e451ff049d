#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

class BotSpawner;

// Keeps five offline bots in a training match: once the match waits for players (offline only) it
// makes five at random spawners, then every second makes one more while fewer than five exist. A bot
// counts until its object goes, 3 s after its death, so a killed bot is replaced 3 to 4 s after it died.
class BotManager final : public engine::Behaviour {
public:
    static constexpr int kBots = 5;
    static constexpr float kRefillInterval = 1.f;

    // The bot's object template, set by the scene builder.
    std::string BotTemplate;

    // One bot at a spawner chosen uniformly at random; nothing (and false) when there is none.
    static bool SpawnBot(const std::vector<engine::Handle<BotSpawner>>& spawnPoints, const std::string& botTemplate);

protected:
    void Start() override;

private:
    engine::Routine Population();
};

}  // namespace torvex
