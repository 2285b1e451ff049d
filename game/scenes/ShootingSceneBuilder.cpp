/*
 * Wires up shooting in two places: on each pawn body handed to it, and once in the match scene, on
 * the main camera and on new objects for recoil, globals and bullet holes. Components are only
 * created and given their references here; the shared variables come from Resources by path, and
 * the weapon buttons are looked up among the live touch controls.
 */
#include "game/scenes/ShootingSceneBuilder.h"

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/DecalRenderer.h"
#include "game/character/pawn/CameraShake.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/FollowKiller.h"
#include "game/character/pawn/Globals.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/Recoil.h"
#include "game/character/weapons/AutoFire.h"
#include "game/character/weapons/Grenade.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/scenes/MatchAssets.h"

namespace torvex {
namespace {

// The view's kick per local shot and how fast it sinks back.
constexpr float kRecoilAmount = 1.f;         // degrees of pitch
// With a kick of 1 degree, one shot has sunk back after 1 / 10 = 0.1 seconds.
constexpr float kRecoilReturnSpeed = 10.f;   // degrees per second

}  // namespace

// Compares the control's _buttonName, not its object's name, and returns the first match. The
// result is null when no touch input exists or no control has that name.
engine::GameObject* ShootingSceneBuilder::FindTouchButton(std::string_view buttonName) {
    TouchInput* touch = TouchInput::sInstance->get();
    if (!touch) return nullptr;
    // The true includes inactive objects, which matters because TouchInput hides its canvas as it
    // wakes.
    for (TouchButton* button : touch->GetComponentsInChildren<TouchButton>(true))
        if (button->_buttonName == buttonName) return &button->gameObject();
    return nullptr;
}

void ShootingSceneBuilder::Register() { CombatSceneBuilder::Register(); }

void ShootingSceneBuilder::AddPawnShooting(engine::GameObject& body) {
    auto& source = body.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& shooting = body.AddComponent<PawnShooting>();
    shooting._audioSource = engine::Handle<engine::AudioSource>(&source);
    // Only the template's name is stored, so Register must have run before a grenade is created
    // from it.
    shooting._grenadeTemplate = Grenade::kTemplateName;
    shooting._isShootingEnabled = engine::Resources::Load<BoolVariable>(MatchAssets::IsShootingEnabled);
    shooting._targetTooFar = engine::Resources::Load<BoolVariable>(MatchAssets::TargetTooFar);
    shooting._grenadeThrowReadiness01 = engine::Resources::Load<FloatVariable>(MatchAssets::GrenadeThrowReadiness01);
    shooting._manualShootingEnabled = engine::Resources::Load<BoolVariable>(MatchAssets::ManualShootingEnabled);
    shooting._isSniping = engine::Resources::Load<BoolVariable>(MatchAssets::IsSniping);
}

void ShootingSceneBuilder::Build(engine::Scene& scene, engine::GameObject& mainCamera) {
    // Exactly one of the first-person and the death camera moves the main camera at any time.
    mainCamera.AddComponent<FPCamera>();
    mainCamera.AddComponent<FollowKiller>();
    mainCamera.AddComponent<CameraShake>();
    mainCamera.AddComponent<AutoFire>();
    auto& recoil = scene.CreateObject("Recoil").AddComponent<Recoil>();
    recoil._recoilAmount = kRecoilAmount;
    recoil._returnSpeed = kRecoilReturnSpeed;
    auto& globals = scene.CreateObject("Globals").AddComponent<Globals>();
    // The lookup happens once, during Build: the touch controls have to exist by now, or both
    // handles stay null.
    globals.ChangeWeaponButton = engine::Handle<engine::GameObject>(FindTouchButton(PawnShooting::kChangeWeaponButton));
    globals.ReloadButtonParent = engine::Handle<engine::GameObject>(FindTouchButton(PawnShooting::kReloadButton));
    scene.CreateObject("BulletHoles").AddComponent<engine::DecalRenderer>();
}

}  // namespace torvex
