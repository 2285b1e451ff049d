/*
 * Sets up the combat side of a match: templates for grenades, explosions, rockets and one-shot
 * sounds, the scene objects that use them, and the combat part of the HUD. Register makes the
 * templates known by name, and the scene objects made in Build refer to them by those same names.
 * Build also sets the collision rules between layers and fills in the HUD handles of the
 * PawnEvents it is given. AddExplosionHitReceiver works on one pawn body at a time and repeats the
 * layer rule it depends on, so it does not rely on Build having run.
 */
#include "game/scenes/CombatSceneBuilder.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/character/weapons/ExplosionHitReceiver.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/Rocket.h"
#include "game/character/weapons/RocketShooting.h"
#include "game/character/weapons/SoundManager.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameLayers.h"
#include "game/hud/Crosshair.h"
#include "game/hud/DisableComponentOnZoom.h"
#include "game/hud/EnemyHitDispatcher.h"
#include "game/hud/EnemyHitUI.h"
#include "game/hud/FireTouchButton.h"
#include "game/hud/GrenadeIndicatorSystem.h"
#include "game/hud/HitUI.h"
#include "game/hud/ProgressImage.h"
#include "game/hud/ReloadingUI.h"
#include "game/hud/SniperOverlayUI.h"
#include "game/hud/WeaponStateUI.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/PickupsSceneBuilder.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/ShootingSceneBuilder.h"

namespace torvex {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// Used both to register the template and to tell the SoundManager which one to create, so the two
// cannot drift apart.
constexpr const char* kOneShotTemplate = "OneShotAudio";
// Grenades fly on a layer of their own that passes through the pawns: they start at the thrower's eyes,
// inside its own head. (The map's ladders use "Ignore Raycast", which must keep meeting the pawns.)
constexpr int kGrenadeLayer = 12;

// The grenade's body and look; its four game values keep the defaults of Grenade.
constexpr float kGrenadeRadius = 0.08f;
constexpr float kGrenadeMass = 1.f;   // the throw impulse of 20 is then 20 units per second
constexpr float kGrenadeBounciness = 0.35f;
const Color kGrenadeColor(0.2f, 0.3f, 0.15f, 1.f);
const Color kRocketColor(0.5f, 0.5f, 0.45f, 1.f);
const Color kExplosionColor(1.f, 0.55f, 0.1f, 1.f);
const Color kMarkerColor(1.f, 0.35f, 0.f, 0.9f);
const Color kHitMarkColor(0.9f, 0.05f, 0.05f, 1.f);

// Takes the bare file name; the folder is added here, so "Explosion" loads "Sounds/Explosion".
SoundManager::Clip Clip(const char* name) { return engine::Resources::Load<engine::AudioClip>(std::string("Sounds/") + name); }

std::vector<SoundManager::Clip> Clips(std::initializer_list<const char*> names) {
    std::vector<SoundManager::Clip> clips;
    for (const char* name : names) clips.push_back(Clip(name));
    return clips;
}

// Receivers are found by the explosions' own queries only: nothing touches them, so that the triggers
// of the map (ladders) and of other pawns never hear a pawn's receiver beside its body.
void IsolateReceivers() {
    // The loop covers the receivers' own layer too, so two receivers do not touch each other
    // either. Running it again sets the same pairs, which is why both callers may do so.
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
        engine::Physics::IgnoreLayerCollision(GameLayers::ExplosionHitReceivers, layer);
}

// The layer keeps the grenade from hitting its thrower, but only together with the rule that Build
// sets; on another layer it would strike the pawn's own body on release.
void BuildGrenade(GameObject& root) {
    root.SetLayer(kGrenadeLayer);
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.SetRadius(kGrenadeRadius);
    engine::PhysicsMaterial material;
    material.bounciness = kGrenadeBounciness;
    collider.SetMaterial(material);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(kGrenadeMass);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.5f);
    auto& mesh = root.AddComponent<engine::MeshRenderer>();
    // The mesh takes a diameter where the collider takes a radius, hence the doubling: both
    // describe a ball 0.16 across.
    mesh.mesh = engine::Mesh::Sphere(kGrenadeRadius * 2.f);
    mesh.SetSharedMaterial(std::make_shared<engine::Material>("Grenade", kGrenadeColor));
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.time = 0.4f;
    trail.startWidth = 0.05f;
    // The trail starts switched off, unlike the rocket's, and stays so until something enables it.
    trail.SetEnabled(false);
    root.AddComponent<ExplosionDamage>();
    root.AddComponent<Grenade>();
}

void BuildExplosion(GameObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats, so each blast has to be played explicitly.
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 0.3f;
    particles.startLifetime = 0.8f;
    particles.startSpeed = 6.f;
    particles.startSize = 0.8f;
    particles.startColor = kExplosionColor;
    // At 200 a second for 0.3 seconds one blast emits about 60 particles, well under the limit of
    // 120. The last of them fade about 1.1 seconds after the start, the duration plus one
    // lifetime.
    particles.emissionRate = 200.f;
    particles.maxParticles = 120;
    root.AddComponent<Explosion>();
}

// The visible body is a child, so it can be handled apart from the root that carries the trail and
// the behaviour. No collider or rigidbody is added here, so physics does not move the rocket or
// report its contacts.
void BuildRocket(GameObject& root) {
    auto& model = GameObject::Create("Model", &root.transform());
    auto& mesh = model.AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::Mesh::Capsule(0.06f, 0.5f);
    mesh.SetSharedMaterial(std::make_shared<engine::Material>("Rocket", kRocketColor));
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = 0.1f;
    root.AddComponent<ExplosionDamage>();
    root.AddComponent<Rocket>();
}

// An empty positional source without a clip: whoever creates it supplies the sound and starts it.
// It is at full volume within 2 units.
void BuildOneShot(GameObject& root) {
    auto& source = root.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.f;
    source.minDistance = 2.f;
    source.maxDistance = 60.f;
}

void BuildSound(engine::Scene& scene) {
    auto& go = scene.CreateObject("SoundManager");
    go.SetActive(false);   // woken once its clips are set
    auto& sound = go.AddComponent<SoundManager>();
    // The search includes inactive objects, since the weapon view may be hidden at this point. It
    // has to exist before this runs; if there is none, the handle stays empty and the rest is set
    // up as usual.
    if (WeaponSwitching* view = engine::Object::FindObjectOfType<WeaponSwitching>(true))
        sound._fpsWeaponParent = engine::Handle<GameObject>(&view->gameObject());
    sound._oneShotTemplate = kOneShotTemplate;
    sound._footStepSounds = Clips({"Footstep", "Footstep2", "Footstep3"});
    sound._explosionSound = Clip("Explosion");
    sound._grenadeTouchSound = Clip("GrenadeBounce");
    sound._gruntSounds = Clips({"Grunt1", "Grunt2"});
    sound._playerHitSounds = Clips({"BodyHit1", "BodyHit2"});
    sound._playerDeathGrunts = Clips({"DeathGrunt"});
    sound._wallHitSounds = Clips({"WallHit1", "WallHit2"});
    // Comes last, so that the component's start-up hooks find the clips, the template name and the
    // weapon parent already in place.
    go.SetActive(true);
}

RectTransform& Centred(RectTransform& parent, const std::string& name, Vector2 size) {
    return SceneWidgets::Place(parent, name, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), size);
}

// The image ignores touches, so a decoration lying over the controls, even one as large as the
// scope's view, does not swallow the player's input. It returns the image for callers that change
// more than the colour.
engine::ui::Image& Paint(RectTransform& rect, const Color& color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The scope's view: dark all round a square window, with thin cross lines through it.
void BuildSniperOverlay(RectTransform& canvas) {
    auto& overlay = SceneWidgets::Fill(canvas, "SniperOverlay");
    const Color dark(0.f, 0.f, 0.f, 0.92f);
    // The strips fit a layout of 1280 by 720 around this window: 360 + 560 + 360 across and 80 +
    // 560 + 80 down. If the window changes, the widths of the sides and the heights of top and
    // bottom must follow, or gaps and overlaps appear.
    const float window = 560.f;
    Paint(SceneWidgets::Place(overlay, "Left", Vector2(0.f, 0.5f), Vector2(0.f, 0.f), Vector2(360.f, 720.f)), dark);
    Paint(SceneWidgets::Place(overlay, "Right", Vector2(1.f, 0.5f), Vector2(0.f, 0.f), Vector2(360.f, 720.f)), dark);
    Paint(SceneWidgets::Place(overlay, "Top", Vector2(0.5f, 1.f), Vector2(0.f, 0.f), Vector2(window, 80.f)), dark);
    Paint(SceneWidgets::Place(overlay, "Bottom", Vector2(0.5f, 0.f), Vector2(0.f, 0.f), Vector2(window, 80.f)), dark);
    Paint(Centred(overlay, "LineH", Vector2(window, 2.f)), Color(0.f, 0.f, 0.f, 1.f));
    Paint(Centred(overlay, "LineV", Vector2(2.f, window)), Color(0.f, 0.f, 0.f, 1.f));
    overlay.gameObject().AddComponent<SniperOverlayUI>();
}

void BuildCrosshair(RectTransform& canvas) {
    // A canvas of its own, so that the scope can hide it whole.
    auto& holder = SceneWidgets::Fill(canvas, "CrosshairHolder");
    auto& holderCanvas = holder.gameObject().AddComponent<engine::ui::Canvas>();
    auto& mark = Centred(holder, "Crosshair", Vector2(10.f, 10.f));
    Paint(mark, Color(1.f, 1.f, 1.f, 0.9f));
    auto& crosshair = mark.gameObject().AddComponent<Crosshair>();
    // Both flags are shared assets loaded by name, so the crosshair reads what other systems write
    // without knowing them.
    crosshair._isShootingEnabled = engine::Resources::Load<BoolVariable>(MatchAssets::IsShootingEnabled);
    crosshair._targetTooFar = engine::Resources::Load<BoolVariable>(MatchAssets::TargetTooFar);
    // The switch sits on the outer canvas and points at the holder's canvas component. Only that
    // component is turned off, so the objects beneath it stay active.
    canvas.gameObject().AddComponent<DisableComponentOnZoom>()._componentToDisable =
        engine::Handle<engine::Behaviour>(&holderCanvas);
}

// Each mark is a point of zero size at the centre of the screen with its bar 150 units above it.
// Turning the parent therefore carries the bar round a ring of that radius, with no position to
// compute.
void BuildHitRing(RectTransform& canvas) {
    for (int i = 0; i < CombatSceneBuilder::kHitMarks; ++i) {
        auto& mark = Centred(canvas, "HitMark" + std::to_string(i), Vector2(0.f, 0.f));
        Paint(SceneWidgets::Place(mark, "Image", Vector2(0.5f, 0.5f), Vector2(-30.f, 150.f), Vector2(60.f, 10.f)), kHitMarkColor);
        mark.gameObject().AddComponent<HitUI>();
    }
}

EnemyHitDispatcher& BuildHitLabels(RectTransform& canvas) {
    auto& labels = SceneWidgets::Fill(canvas, "HitLabels");
    for (int i = 0; i < CombatSceneBuilder::kHitLabels; ++i) {
        // The labels are anchored at the bottom left corner, so a position given to one counts
        // from that corner and not from the middle.
        auto& text = SceneWidgets::Label(labels, "HitLabel" + std::to_string(i), "Hit", Vector2(0.f, 0.f),
                                         Vector2(0.f, 0.f), Vector2(120.f, 40.f), 30);
        text.color = Color(1.f, 0.25f, 0.2f, 1.f);
        text.SetEnabled(false);   // shown only while its label is busy
        // Moves the pivot to the middle, so that the text is centred on the point where it is
        // placed.
        text.GetComponent<RectTransform>()->SetPivot(Vector2(0.5f, 0.5f));
        text.gameObject().AddComponent<EnemyHitUI>();
    }
    // Added after the loop, so the dispatcher finds all its labels as children from the start.
    return labels.gameObject().AddComponent<EnemyHitDispatcher>();
}

// The fill is a child that covers the bar, and the two components sit on the bar itself. Returned
// so that Build can hand the component to the pawn events.
ReloadingUI& BuildReloadFill(RectTransform& canvas) {
    auto& bar = SceneWidgets::Place(canvas, "ReloadProgress", Vector2(0.5f, 0.5f), Vector2(0.f, -70.f), Vector2(160.f, 10.f));
    auto& fill = SceneWidgets::Fill(bar, "Fill");
    auto& image = Paint(fill, Color(1.f, 1.f, 1.f, 0.85f));
    image.type = engine::ui::Image::Type::Filled;
    bar.gameObject().AddComponent<ProgressImage>();
    return bar.gameObject().AddComponent<ReloadingUI>();
}

void BuildAmmoText(RectTransform& canvas) {
    auto& text = SceneWidgets::Label(canvas, "WeaponState", "", Vector2(1.f, 1.f), Vector2(-220.f, -70.f),
                                     Vector2(200.f, 50.f), 34);
    text.gameObject().AddComponent<WeaponStateUI>();
}

void BuildGrenadeMarkers(RectTransform& canvas) {
    auto& markers = SceneWidgets::Fill(canvas, "GrenadeMarkers");
    // The marker is a prototype to be copied, not one that is shown itself. Anchors at the bottom
    // left and a pivot at the middle of its lower edge mean that a screen point given as position
    // is where the marker's foot stands.
    GameObject& marker = engine::ui::Prototype::Make("GrenadeMarker", &markers.transform(), [](GameObject& go) {
        auto& rect = go.AddComponent<RectTransform>();
        rect.SetAnchors(Vector2(0.f, 0.f), Vector2(0.f, 0.f));
        rect.SetPivot(Vector2(0.5f, 0.f));
        rect.SetSizeDelta(Vector2(28.f, 28.f));
        auto& image = go.AddComponent<engine::ui::Image>();
        image.color = kMarkerColor;
        image.raycastTarget = false;
    });
    auto& system = markers.gameObject().AddComponent<GrenadeIndicatorSystem>();
    // The system keeps a handle to the prototype, which must therefore live as long as the
    // markers' parent.
    system.indicatorTemplate = engine::Handle<RectTransform>(marker.GetComponent<RectTransform>());
}

// Tints a button that another builder made, so that builder has to run first. With no button or no
// image on it nothing happens, and a button that already has the component does not get a second
// one.
void BuildFireButtonTint() {
    GameObject* fire = ShootingSceneBuilder::FindTouchButton(PawnShooting::kFireButton);
    if (!fire) return;
    auto* image = fire->GetComponent<engine::ui::Image>();
    if (!image || fire->GetComponent<FireTouchButton>()) return;
    fire->AddComponent<FireTouchButton>()._bulletImage = engine::Handle<engine::ui::Image>(image);
}

}  // namespace

// Must run before anything creates one of these objects by name. It needs no scene, as it only
// hands over the functions that build them.
void CombatSceneBuilder::Register() {
    engine::Templates::Register(Grenade::kTemplateName, BuildGrenade);
    engine::Templates::Register(Explosion::kTemplateName, BuildExplosion);
    engine::Templates::Register(Rocket::kTemplateName, BuildRocket);
    engine::Templates::Register(kOneShotTemplate, BuildOneShot);
    PickupsSceneBuilder::Register();
}

// The receiver is a child with its own layer and a trigger collider, so the body's own layer and
// colliders stay as they are. The layer rule is set here as well because a body can be built
// without this scene.
void CombatSceneBuilder::AddExplosionHitReceiver(GameObject& body) {
    auto& receiver = GameObject::Create("ExplosionHitReceiver", &body.transform());
    receiver.SetLayer(GameLayers::ExplosionHitReceivers);
    receiver.transform().SetLocalPosition(Vector3(0.f, kReceiverHeight, 0.f));
    auto& collider = receiver.AddComponent<engine::SphereCollider>();
    collider.SetRadius(kReceiverRadius);
    collider.SetIsTrigger(true);
    receiver.AddComponent<ExplosionHitReceiver>();
    IsolateReceivers();
}

void CombatSceneBuilder::Build(engine::Scene& scene, PawnEvents& events) {
    // Only the two pawn layers are excluded; the grenade still bounces off the rest of the map.
    for (int pawnLayer : {GameLayers::LocalPlayer, GameLayers::Enemies})
        engine::Physics::IgnoreLayerCollision(kGrenadeLayer, pawnLayer);
    IsolateReceivers();
    BuildSound(scene);
    auto& pool = scene.CreateObject("ExplosionPool");
    // Inactive while the template name is set, because the pool's start-up hooks could otherwise
    // run with the name still missing. Activation has to stay the last step.
    pool.SetActive(false);
    pool.AddComponent<ExplosionPool>()._explosionTemplate = Explosion::kTemplateName;
    pool.SetActive(true);
    auto& rockets = scene.CreateObject("RocketShooting");
    // The view id is a fixed constant, so each client that builds this scene gives the object the
    // same id and network messages reach its counterpart. No other view in the scene may use it.
    rockets.AddComponent<engine::net::NetworkView>().sceneViewId = kRocketShootingViewId;
    rockets.AddComponent<RocketShooting>()._rocketTemplate = Rocket::kTemplateName;

    auto& canvas = SceneWidgets::RootCanvas(scene, "CombatCanvas", 5);
    BuildHitRing(canvas);
    BuildCrosshair(canvas);
    BuildSniperOverlay(canvas);
    BuildAmmoText(canvas);
    // The builders return their components so that the handles can be set here; until this line
    // has run, the events object has no reload display to drive.
    events._reloadingUI = engine::Handle<ReloadingUI>(&BuildReloadFill(canvas));
    events._enemyHitDispatcher = engine::Handle<EnemyHitDispatcher>(&BuildHitLabels(canvas));
    BuildGrenadeMarkers(canvas);
    // Works on the touch controls and not on this canvas, so it depends on those having been built
    // before Build is called.
    BuildFireButtonTint();
    PickupsSceneBuilder::BuildPickupConfirmation(canvas);
}

}  // namespace torvex
