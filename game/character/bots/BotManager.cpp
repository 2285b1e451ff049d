/*
 * Fills an offline match with bots and keeps it filled. Start launches one routine, which waits
 * for the match state, ends at once when online, gathers the spawners a single time and then
 * refills by comparing Bot::Count, which the bots themselves raise and lower, with kBots.
 */
#include "game/character/bots/BotManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "game/character/bots/Bot.h"
#include "game/character/bots/BotSpawner.h"
#include "game/match/GameManager.h"

namespace torvex {

void BotManager::Start() { StartRoutine(Population()); }

bool BotManager::SpawnBot(const std::vector<engine::Handle<BotSpawner>>& spawnPoints, const std::string& botTemplate) {
    if (spawnPoints.empty()) return false;
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())));
    BotSpawner* spawner = spawnPoints[pick].get();
    // A spawner may be gone since the list was made. The false result costs one attempt, and the
    // refill loop draws again a second later.
    if (!spawner) return false;
    spawner->SpawnBot(botTemplate);
    return true;
}

engine::Routine BotManager::Population() {
    using State = GameManager::GameState;
    // The driver passes through WaitingForPlayers within a frame or two offline, so a state already
    // beyond it counts too: a training match never goes without its bots for that.
    while (GameManager::State() != State::WaitingForPlayers && GameManager::State() != State::Running)
        co_await engine::Wait::Frame();
    if (!engine::net::Network::offlineMode()) co_return;

    std::vector<engine::Handle<BotSpawner>> spawners;
    for (BotSpawner* spawner : engine::Object::FindObjectsOfType<BotSpawner>())
        spawners.emplace_back(spawner);
    if (spawners.empty()) {
        engine::Log::Warning("BotManager \"" + gameObject().name() + "\": the scene has no BotSpawner; no bots are made");
        co_return;
    }
    for (int i = 0; i < kBots; ++i) SpawnBot(spawners, BotTemplate);
    while (true) {
        // One bot at most per pass, so five missing bots need five passes.
        if (*Bot::Count < kBots) SpawnBot(spawners, BotTemplate);
        co_await engine::Wait::Seconds(kRefillInterval);
    }
}

}  // namespace torvex
