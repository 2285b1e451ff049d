#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace torvex {

// The offline bots' side of a map: the bot template (a pawn body with a navigation agent and the Bot
// component), a BotSpawner on every bot spawn point and the BotManager that keeps the bots.
struct BotsBuilder {
    static constexpr const char* kBotTemplate = "Bot";
    static constexpr const char* kSpawnPoints = "BotSpawnPoints";
    static constexpr const char* kManager = "BotManager";
    // The navigation agent of a bot: a little slower than a walking player.
    static constexpr float kAgentSpeed = 4.f;
    static constexpr float kAgentAcceleration = 8.f;
    static constexpr float kAgentAngularSpeed = 120.f;
    static constexpr float kAgentStoppingDistance = 0.5f;

    // The bot's parts on a freshly built pawn body (the template builder's second half).
    static void AddBotParts(engine::GameObject& body);
    // The spawners on the children of kSpawnPoints, then the manager; after the spawn points are built.
    static void Build(engine::Scene& scene);
};

}  // namespace torvex
