/*
 * Awake and each edit run Init, which prepares the pawn body's components; Update then sets the
 * body's pose every frame from this object's position and the aim angle.
 */
#include "game/character/bots/TestTPWepons.h"

#include <memory>

#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnWeaponModels.h"

namespace torvex {
namespace {

template <class C>
C* WithFreshIdentity(engine::GameObject& body) {
    C* component = body.GetComponent<C>();
    // Each component gets a ViewInfo of its own; the four do not share one.
    if (component) component->View = std::make_shared<PawnComponent::ViewInfo>();
    return component;
}

}  // namespace

void TestTPWepons::Awake() { Init(); }

void TestTPWepons::Init() {
    // Cleared before the body check, so a frame without a body uses up the edit, and a body set
    // later needs another OnValidate or Init call.
    mDirty = false;
    engine::GameObject* body = pawn.get();
    if (!body) return;
    if (auto* health = WithFreshIdentity<PawnHealth>(*body)) health->TestForceAlive();
    WithFreshIdentity<PawnAnimations>(*body);
    if (auto* movement = WithFreshIdentity<PawnMovement>(*body)) movement->OnAttached();
    if (auto* models = WithFreshIdentity<PawnWeaponModels>(*body)) {
        PawnWeaponModels::InitTPWeapons();
        models->BotChangeWeaponModel(weaponId);
    }
}

void TestTPWepons::Update() {
    if (engine::GameObject* body = pawn.get())
        if (auto* movement = body->GetComponent<PawnMovement>()) movement->SetState(transform().position(), 0.f, aimAngle);
    if (mDirty) Init();
}

}  // namespace torvex
