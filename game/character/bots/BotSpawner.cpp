#include "game/character/bots/BotSpawner.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnWeaponModels.h"

namespace torvex {
engine::GameObject& BotSpawner::SpawnBot(const std::string& botTemplate) {
    // The turn stays on the spawner: the next bot here starts from it.
    transform().Rotate(engine::Vector3(0.f, engine::Random::Range(0.f, 360.f), 0.f));
    engine::GameObject* parent = engine::GameObject::FindWithTag(PawnController::kPawnParentTag);
    engine::GameObject& bot =
        engine::Instantiate(botTemplate, transform().position() + engine::Vector3(0.f, kLift, 0.f),
                            transform().rotation(), parent ? &parent->transform() : nullptr);

    // Every bot shares one identity: owned by the local player (offline id 1), never the local player's own.
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    view->viewID = 1;
    view->owner = engine::net::Network::localPlayer();
    view->ownerId = 1;
    view->isMine = false;
    view->isBot = true;
    PawnWeaponModels::InitTPWeapons();
    PawnComponent::AttachBody(bot, view, false);
    return bot;
}

}  // namespace torvex
