/*
 * Assembles the tutorial scene in one pass and hands its parts to the Tutorial component. Build
 * makes that component first and fills its fields last, once the pawn, targets and touch controls
 * it points at exist. In between, the camera made by BuildWorld goes to the first-person and
 * shooting builders, and the touch registry is published before they run, because they look its
 * buttons up. Register ties Build to the scene name, and a constant at the end of the file calls
 * it during static initialisation.
 */
#include "game/scenes/TutorialSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/StickArea.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/frontend/Settings.h"
#include "game/hud/GoToMainMenuButton.h"
#include "game/match/Tutorial.h"
#include "game/match/TutorialHitBox.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/scenes/FirstPersonViewBuilder.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/ShootingSceneBuilder.h"
#include "game/scenes/TouchControlsCanvas.h"

namespace torvex {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Plain data with a literal name, so that the whole target table can be constexpr.
struct Target {
    const char* name;
    Vector3 position;   // centre of the box
};
// The first stands off to the right, so the player has to turn to it; the others are for practice.
// None is straight ahead: the weapon would fire at it by itself before the player did anything.
constexpr Target kTargets[] = {{TutorialSceneBuilder::kFirstTarget, {4.f, 1.4f, 7.f}},
                               {"Target2", {-5.f, 1.4f, 9.f}},
                               {"Target3", {-3.f, 1.4f, 15.f}}};
// Centred at a height of 1.4, a target spans 0.6 to 2.2 above the floor.
const Vector3 kTargetSize(1.f, 1.6f, 1.f);
// Both the camera's eye point and the pawn's spawn point derive from this, so the two stay
// together when it moves.
const Vector3 kPawnStart(0.f, 0.f, 0.f);

// Makes a box that is drawn and collided with at the same size, centred on `position`. Each call
// creates its own material, so recolouring one box leaves the others alone.
GameObject& Solid(engine::Scene& scene, const std::string& name, const Vector3& position, const Vector3& size,
                  const Color& color) {
    auto& go = scene.CreateObject(name);
    go.transform().SetPosition(position);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Box(size);
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(name, color));
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
}

// Returns the camera object, since the first-person view and the shooting objects are built around
// it.
GameObject& BuildWorld(engine::Scene& scene) {
    // Ambient light and skybox go through static RenderSettings calls, not through `scene`.
    engine::RenderSettings::SetAmbientLight(Color(0.4f, 0.42f, 0.45f, 1.f));
    const Color sky(0.55f, 0.72f, 0.9f, 1.f);
    engine::RenderSettings::SetSkybox(std::make_shared<engine::Material>("Sky", sky));
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(Quaternion::Euler(50.f, -30.f, 0.f));
    sun.AddComponent<engine::Light>();

    // The floor's top is at -0.5 + 0.5 = 0, the height the pawn starts at. It reaches from z = -10
    // to z = 20, where the front face of the back wall (20.5 - 0.5) begins.
    Solid(scene, "Floor", Vector3(0.f, -0.5f, 5.f), Vector3(30.f, 1.f, 30.f), Color(0.45f, 0.47f, 0.42f, 1.f));
    Solid(scene, "BackWall", Vector3(0.f, 2.f, 20.5f), Vector3(30.f, 4.f, 1.f), Color(0.62f, 0.6f, 0.56f, 1.f));

    const Vector3 eye = kPawnStart + Vector3(0.f, PawnTemplates::kEyeHeight, 0.f);
    // This object and the camera share the same eye position, so the view starts exactly where the
    // tagged point is.
    auto& init = scene.CreateObject(FPCamera::kCameraInitTag);
    init.SetTag(FPCamera::kCameraInitTag);
    init.transform().SetPosition(eye);
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(eye);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::Skybox;
    // Same colour as the skybox, so the background looks alike whether the sky or the plain colour
    // fills it.
    camera.clearColor = sky;
    camera.fieldOfView = FPCamera::kDefaultFieldOfView;
    return cameraObject;
}

// Bullets of the local player hit "Default" and "Enemies"; a target on "Enemies" is struck, not treated
// as a wall.
GameObject& BuildTarget(engine::Scene& scene, const Target& target) {
    auto& go = Solid(scene, target.name, target.position, kTargetSize, Color(0.9f, 0.45f, 0.15f, 1.f));
    go.SetLayer(GameLayers::Enemies);
    go.AddComponent<TutorialHitBox>().health = TutorialSceneBuilder::kTargetHealth;
    return go;
}

// The scene's hub of pawn notifications and the combat objects the pawn's weapons work with.
void BuildCombat(engine::Scene& scene) {
    // The hub's event assets are set before CombatSceneBuilder receives it, so the combat objects
    // are built around a complete hub.
    auto& match = scene.CreateObject("Match");
    auto& events = match.AddComponent<PawnEvents>();
    events._onDeath = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerDeath);
    events._onFrag = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerFrag);
    events._onFragAssist = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerFragAssist);
    events._onHeadShot = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerHeadShot);
    CombatSceneBuilder::Build(scene, events);
}

// Returns the first button with that name, or null when there is none; unlike the lookup in
// TouchControlsLayout it does not throw. The pointer belongs to the canvas.
TouchButton* ButtonNamed(TouchInput& controls, std::string_view name) {
    for (TouchButton* button : controls.GetComponentsInChildren<TouchButton>(true))
        if (button->_buttonName == name) return button;
    return nullptr;
}

void BuildOverlay(engine::Scene& scene) {
    auto& canvas = SceneWidgets::RootCanvas(scene, "TutorialCanvas", 2);
    // Shifted 120 to the right of the top centre, which moves the wide line away from the MAIN
    // MENU button in the left corner.
    SceneWidgets::Label(canvas, "Instructions",
                        "Drag on the right to aim at the target: your weapon fires by itself. Then move with the left thumb.",
                        Vector2(0.5f, 1.f), Vector2(120.f, -40.f), Vector2(820.f, 48.f), 20);
    auto& exit = SceneWidgets::Panel(canvas, TutorialSceneBuilder::kMainMenuButton, "MAIN MENU", Vector2(0.f, 1.f),
                                     Vector2(110.f, -40.f), Vector2(190.f, 56.f), Color(0.1f, 0.12f, 0.16f, 0.8f));
    exit.AddComponent<GoToMainMenuButton>();
}

}  // namespace

void TutorialSceneBuilder::Build(engine::Scene& scene) {
    // The stored touch sensitivity drives the look pad, as in a match.
    Settings::Shared();
    // First, so that the pawn is attached before any of its components runs a step.
    auto& tutorial = scene.CreateObject("Tutorial").AddComponent<Tutorial>();

    // Kept for the two builders below that need the camera; the pawn gets its place from
    // kPawnStart instead.
    GameObject& camera = BuildWorld(scene);
    auto& touch = scene.CreateObject("TouchControls");
    TouchInput& controls = TouchControlsCanvas::Build(touch);
    // The canvas wakes when the build ends; the shooting objects look its buttons up now.
    *TouchInput::sInstance = engine::Handle<TouchInput>(&controls);
    // This and the shooting builder must stay below the assignment of sInstance, through which the
    // buttons are found.
    FirstPersonViewBuilder::Build(scene, camera);
    BuildCombat(scene);
    ShootingSceneBuilder::Build(scene, camera);

    auto& pawns = scene.CreateObject("Pawns");
    pawns.AddComponent<LocalPlayerInput>();
    // Spawned as a child of "Pawns", whose LocalPlayerInput is already in place by then.
    GameObject& pawn = engine::Instantiate(PawnTemplates::kBodyTemplate, kPawnStart, Quaternion::identity, &pawns.transform());
    // Ends up as the first entry of kTargets, so kFirstTarget has to stay at the head of that
    // table.
    GameObject* first = nullptr;
    for (const Target& target : kTargets) {
        GameObject& go = BuildTarget(scene, target);
        if (!first) first = &go;
    }
    BuildOverlay(scene);

    // These references can only be set here, after the objects exist, yet still within the build,
    // before the components wake.
    tutorial._pawn = &pawn;
    tutorial._weaponIds = {WeaponId::Pistol2, WeaponId::Knife};
    tutorial._aimingTouchArea = controls.GetComponentInChildren<TouchArea>(true);
    tutorial._movementTouchArea = controls.GetComponentInChildren<StickArea>(true);
    // Pure red at a quarter opacity.
    tutorial._areaHighlightColor = Color(1.f, 0.f, 0.f, kHighlightAlpha);
    tutorial._firstTarget = first;
    // The names come from PawnShooting, so the tutorial refers to the same buttons that shooting
    // reads. A name missing from the canvas leaves its field null.
    tutorial._grenadeButton = ButtonNamed(controls, PawnShooting::kThrowGrenadeButton);
    tutorial._fireButton = ButtonNamed(controls, PawnShooting::kFireButton);
    tutorial._scopeButton = ButtonNamed(controls, PawnShooting::kScopeButton);
    tutorial._reloadButton = ButtonNamed(controls, PawnShooting::kReloadButton);
}

void TutorialSceneBuilder::Register() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // the builder is registered a single time.
    static const bool registered = [] {
        engine::SceneManager::RegisterBuilder(kSceneName, &TutorialSceneBuilder::Build);
        return true;
    }();
    (void)registered;
}

namespace {
// Exists for its side effect: initialising it calls Register, and the comma expression then yields
// true.
const bool kRegistered = (TutorialSceneBuilder::Register(), true);
}

}  // namespace torvex
