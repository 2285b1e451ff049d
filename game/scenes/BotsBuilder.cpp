/*
 * Equips a map for offline bots. AddBotParts turns a pawn body into a bot, while Build prepares
 * the scene that the bots appear in. The two meet only through the template's name, which the
 * manager receives as text.
 */
#include "game/scenes/BotsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/bots/Bot.h"
#include "game/character/bots/BotManager.h"
#include "game/character/bots/BotSpawner.h"
#include "game/scenes/PawnTemplates.h"

namespace torvex {

void BotsBuilder::AddBotParts(engine::GameObject& body) {
    auto& agent = body.AddComponent<engine::NavMeshAgent>();
    agent.SetRadius(PawnTemplates::kBodyRadius);
    agent.SetHeight(PawnTemplates::kBodyHeight);
    agent.SetSpeed(kAgentSpeed);
    agent.SetAcceleration(kAgentAcceleration);
    agent.SetAngularSpeed(kAgentAngularSpeed);
    agent.SetStoppingDistance(kAgentStoppingDistance);
    body.AddComponent<Bot>();
}

void BotsBuilder::Build(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        // Only root objects are compared, so a spawn point group nested under another object gets
        // no spawners.
        if (root->name() != kSpawnPoints) continue;
        for (int i = 0; i < root->transform().childCount(); ++i)
            root->transform().GetChild(i)->gameObject().AddComponent<BotSpawner>();
    }
    scene.CreateObject(kManager).AddComponent<BotManager>().BotTemplate = kBotTemplate;
}

}  // namespace torvex
