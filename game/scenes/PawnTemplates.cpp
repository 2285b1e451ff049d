/*
 * Registers the builders that assemble a pawn by template name: a networked root, a body, and a
 * bot body that is the plain body with extra parts. BuildBody does most of the work. It makes the
 * colliders and child objects first, because the components added afterwards take pointers to
 * them, and it loads the assets through which the pawn shares state with the HUD. The order in
 * which it adds components is part of the behaviour, since their hooks run in that order.
 */
#include "game/scenes/PawnTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/PerClient.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/pawn/InvincibilityParticles.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnCamera.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnEdgeFall.h"
#include "game/character/pawn/PawnFallExtrapolation.h"
#include "game/character/pawn/PawnFootsteps.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnHitIndicator.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnInterpolation.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnNetEventDispatcher.h"
#include "game/character/pawn/PawnSync.h"
#include "game/character/pawn/PawnVisibility.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/HitBox.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameObjectRuntimeSet.h"
#include "game/foundation/GameObjectVariable.h"
#include "game/hud/LabelAnchor.h"
#include "game/scenes/BotsBuilder.h"
#include "game/scenes/CharacterFigure.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/ShootingSceneBuilder.h"

namespace torvex {
namespace {

using engine::Vector3;

// The team looks of every body, shared by all of them.
struct TeamMaterials {
    // The look a figure is built with. PawnInfo receives only the four team materials, so this one
    // is not among those it can switch to.
    std::shared_ptr<engine::Material> neutral = std::make_shared<engine::Material>("PawnNeutral", engine::Color(0.6f, 0.6f, 0.6f, 1.f));
    std::shared_ptr<engine::Material> blue = std::make_shared<engine::Material>("PawnBlue", engine::Color(0.15f, 0.3f, 0.9f, 1.f));
    std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>("PawnRed", engine::Color(0.85f, 0.15f, 0.1f, 1.f));
    // The two invincible looks are paler than the team colours and have an alpha of 0.6 instead of
    // 1.
    std::shared_ptr<engine::Material> blueInvincible = std::make_shared<engine::Material>("PawnBlueInvincible", engine::Color(0.6f, 0.75f, 1.f, 0.6f));
    std::shared_ptr<engine::Material> redInvincible = std::make_shared<engine::Material>("PawnRedInvincible", engine::Color(1.f, 0.65f, 0.6f, 0.6f));
};

// The root carries no collider, figure or health. Those belong to the body, which is registered as
// a template of its own.
void BuildRoot(engine::GameObject& root) {
    root.AddComponent<engine::net::NetworkView>();
    root.AddComponent<PawnController>();
}

// The body: pivot at the feet. Hit colliders for the head and the trunk sit on children so
// that hit boxes can tell them apart; the character controller is switched on only for the local
// player's own pawn by its movement.
void BuildBody(engine::GameObject& body) {
    // The static holder keeps the set between calls, so later bodies reuse these materials instead
    // of creating five more each time.
    static engine::PerClient<TeamMaterials> perClient;
    const TeamMaterials& materials = *perClient;

    auto& controller = body.AddComponent<engine::CharacterController>();
    controller.SetRadius(PawnTemplates::kBodyRadius);
    controller.SetHeight(PawnTemplates::kBodyHeight);
    // Half the height as the centre puts the bottom of the capsule at the pivot, level with the
    // feet.
    controller.SetCenter(Vector3(0.f, PawnTemplates::kBodyHeight * 0.5f, 0.f));
    controller.SetSkinWidth(0.05f);
    controller.SetStepOffset(0.4f);
    controller.SetSlopeLimit(45.f);
    // With a minimum of 0, even a very small step moves the pawn instead of being dropped.
    controller.SetMinMoveDistance(0.f);
    controller.SetEnabled(false);

    const CharacterFigure::Bones figure = CharacterFigure::Build(body, materials.neutral);

    auto& trunk = engine::GameObject::Create("Trunk", &body.transform());
    auto& trunkCollider = trunk.AddComponent<engine::CapsuleCollider>();
    // The trunk reaches from 0 to 1.5. The head, a sphere of 0.18 around 1.62, reaches from 1.44
    // to 1.80. They overlap by 0.06, so there is no gap at the neck; moving one means checking the
    // other.
    trunkCollider.SetCenter(Vector3(0.f, 0.75f, 0.f));
    trunkCollider.SetRadius(0.35f);
    trunkCollider.SetHeight(1.5f);
    trunk.AddComponent<HitBox>();
    auto& head = engine::GameObject::Create("Head", &body.transform());
    head.transform().SetLocalPosition(Vector3(0.f, 1.62f, 0.f));
    head.AddComponent<engine::SphereCollider>().SetRadius(0.18f);
    // Only the head's box sets the flag. The trunk's keeps its default, and that is the difference
    // between the two hits.
    head.AddComponent<HitBox>()._isHead = true;
    CombatSceneBuilder::AddExplosionHitReceiver(body);

    // Named by PawnCamera's own constant, because the camera component added at the end is given
    // no pointer to this object.
    auto& eye = engine::GameObject::Create(PawnCamera::kCameraParentName, &body.transform());
    eye.transform().SetLocalPosition(Vector3(0.f, PawnTemplates::kEyeHeight, 0.f));
    auto& labelPoint = engine::GameObject::Create("LabelAnchor", &body.transform());
    labelPoint.transform().SetLocalPosition(Vector3(0.f, 2.2f, 0.f));
    auto& anchor = labelPoint.AddComponent<LabelAnchor>();

    // The pawn components, in the order their hooks run.
    auto& info = body.AddComponent<PawnInfo>();
    info._bodyRenderers = figure.teamParts;
    info._blueTeamMaterial = materials.blue;
    info._redTeamMaterial = materials.red;
    info._blueInvincibleMaterial = materials.blueInvincible;
    info._redInvincibleMaterial = materials.redInvincible;
    info._labelAnchor = engine::Handle<LabelAnchor>(&anchor);
    body.AddComponent<PawnNetEventDispatcher>();
    // Made before the movement that takes a pointer to it. CharacterFigure::AddPresentation gets
    // the same object further down, so both work with one target.
    auto& aimTarget = engine::GameObject::Create("AimTarget", &body.transform());
    auto& movement = body.AddComponent<PawnMovement>();
    movement._aimTarget = &aimTarget;
    movement._config = engine::Resources::Load<PawnConfig>(PawnConfig::kResourcePath);
    movement._isClimbing = engine::Resources::Load<BoolVariable>(MatchAssets::IsLocalPawnClimbing);
    body.AddComponent<PawnEdgeFall>();
    body.AddComponent<PawnSync>();
    body.AddComponent<PawnInterpolation>();
    body.AddComponent<PawnFallExtrapolation>();
    body.AddComponent<PawnInterestManagement>();
    auto& health = body.AddComponent<PawnHealth>();
    // These assets connect the pawn to code that holds no pointer to it. The scoreboard's
    // StatsSync, for one, loads the asset of the same key in MatchHudBuilder.
    health._isLocalPawnAlive = engine::Resources::Load<BoolVariable>(MatchAssets::IsLocalPawnAlive);
    health._localPawn = engine::Resources::Load<GameObjectVariable>(MatchAssets::LocalPawn);
    health._pawnSet = engine::Resources::Load<GameObjectRuntimeSet>(MatchAssets::Pawns);
    body.AddComponent<PawnHitIndicator>();
    auto& spawnProtection = engine::GameObject::Create("SpawnProtection", &body.transform());
    spawnProtection.transform().SetLocalPosition(Vector3(0.f, 0.9f, 0.f));
    // A faint shimmer around the body, not a cloud over the map.
    auto& shimmer = spawnProtection.AddComponent<engine::ParticleSystem>();
    // At 30 particles a second that live 0.6 seconds, about 18 are alive at once, and each travels
    // about 0.48 at a speed of 0.8. Raising the lifetime or the rate thickens the effect in
    // proportion.
    shimmer.startLifetime = 0.6f;
    shimmer.startSpeed = 0.8f;
    shimmer.startSize = 0.15f;
    shimmer.emissionRate = 30.f;
    shimmer.startColor = engine::Color(0.7f, 0.9f, 1.f, 0.6f);
    // Added after the particle system, on the same object, since it is handed no pointer to it.
    spawnProtection.AddComponent<InvincibilityParticles>();
    body.AddComponent<PawnVisibility>();
    // The two helper calls add to the same body, so their place in this sequence counts as well.
    ShootingSceneBuilder::AddPawnShooting(body);
    CharacterFigure::AddPresentation(body, figure, aimTarget);
    // Added last, so the camera's hooks run after those of the movement and interpolation above.
    body.AddComponent<PawnCamera>();
}

}  // namespace

void PawnTemplates::Register() {
    engine::Templates::Register(PawnController::kTemplateName, BuildRoot);
    engine::Templates::Register(kBodyTemplate, BuildBody);
    // A bot starts as the same body as a player's, so a change to BuildBody reaches both. The bot
    // parts come second because they are added to a finished body, which also puts their hooks
    // after the pawn's own.
    engine::Templates::Register(BotsBuilder::kBotTemplate, [](engine::GameObject& body) {
        BuildBody(body);
        BotsBuilder::AddBotParts(body);
    });
    CharacterFigure::Register();
}

}  // namespace torvex
