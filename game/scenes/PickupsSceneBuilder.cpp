/*
 * Builds the pickups and creatures from plain shapes and puts them into a yard for trying them
 * out. Register hands the pack and chicken builders to the template registry and the arena builder
 * to the scene manager. When the arena is built, the ground and crates fill a navigation input,
 * the mesh is made from it, and then the explosion pool and the creatures are placed. The creature
 * builders expect an empty root object and add the network view, the colliders, the drawn parts
 * and the game component themselves. The confirmation button is separate and goes onto a canvas
 * supplied by the caller.
 */
#include "game/scenes/PickupsSceneBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerClient.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/character/bots/Chicken.h"
#include "game/character/bots/Zombie.h"
#include "game/character/bots/ZombieHitBox.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/foundation/GameLayers.h"
#include "game/hud/PickupUI.h"
#include "game/match/AmmoPack.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kPackSound = "Sounds/Pickup";
constexpr const char* kChickenSound = "Sounds/Grunt2";
constexpr float kYardSize = 30.f;

// The colour counts only on the first call for a name: a later call with the same name and another
// colour gets the stored material unchanged. Give a new colour a new name.
std::shared_ptr<engine::Material> Paint(const char* name, const Color& color) {
    // One material per name and client, shared by every pack, chicken and zombie that client makes.
    static engine::PerClient<std::map<std::string, std::shared_ptr<engine::Material>>> materials;
    auto& slot = (*materials)[name];
    if (!slot) slot = std::make_shared<engine::Material>(name, color);
    return slot;
}

// Adds a child that is only drawn. It has no collider, so a caller that wants the shape to block
// or be hit adds one to the returned renderer's object, as BuildYard does. `at` is relative to the
// parent.
engine::MeshRenderer& Shape(GameObject& parent, const char* name, const engine::Mesh& mesh, const Vector3& at,
                            const std::shared_ptr<engine::Material>& material) {
    auto& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    return renderer;
}

// Starts the yard's own offline room when it is opened by name, so that its creatures have a controller.
class OfflineYard final : public engine::Behaviour {
protected:
    void Awake() override {
        // A room that is already joined is kept; only without one does the yard open its own.
        if (engine::net::Network::inRoom()) return;
        // Offline mode has to be on before CreateRoom, so that the room is made locally and needs
        // no connection.
        engine::net::Network::SetOfflineMode(true);
        engine::net::Network::CreateRoom("", engine::net::RoomOptions{});
    }
};

// Each solid box is entered three times with one size and position: as mesh, as collider and in
// `nav`. Change them together, or agents will path through crates that block them or around ones
// that are gone. The "Yard" parent is never moved, so the local positions given to Shape also
// serve as world positions for `nav`.
void BuildYard(engine::Scene& scene, engine::NavMeshBuildInput& nav) {
    engine::RenderSettings::SetAmbientLight(Color(0.35f, 0.37f, 0.42f));
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    const Vector3 at(0.f, 9.f, -14.f);
    eye.transform().SetPosition(at);
    // The view direction is target minus eye: (0, 0, 2) - (0, 9, -14) = (0, -9, 16), about 29
    // degrees downwards.
    eye.transform().SetRotation(engine::Quaternion::LookRotation(Vector3(0.f, 0.f, 2.f) - at));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.clearColor = Color(0.5f, 0.65f, 0.8f);
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(50.f, -30.f, 0.f));
    sun.AddComponent<engine::Light>();

    auto& ground = scene.CreateObject("Yard");
    const Vector3 floorSize(kYardSize, 0.2f, kYardSize);
    // Half the 0.2 thickness below zero puts the walking surface at y = 0, the height at which the
    // creatures are placed. The crates, 1.5 high, are centred at 0.75 to stand on it.
    const Vector3 floorAt(0.f, -0.1f, 0.f);
    auto& floor = Shape(ground, "Floor", engine::Mesh::Box(floorSize), floorAt, Paint("Grass", Color(0.36f, 0.5f, 0.28f)));
    floor.gameObject().AddComponent<engine::BoxCollider>().SetSize(floorSize);
    nav.AddBox(floorAt, engine::Quaternion::identity, floorSize);
    const Vector3 crateSize(1.5f, 1.5f, 1.5f);
    for (const Vector3& crateAt : {Vector3(-5.f, 0.75f, 4.f), Vector3(6.f, 0.75f, -2.f), Vector3(2.f, 0.75f, 8.f)}) {
        auto& crate = Shape(ground, "Crate", engine::Mesh::Box(crateSize), crateAt, Paint("Crate", Color(0.72f, 0.5f, 0.28f)));
        crate.gameObject().AddComponent<engine::BoxCollider>().SetSize(crateSize);
        nav.AddBox(crateAt, engine::Quaternion::identity, crateSize);
    }
}

// A scene object of a networked template: its view id is set before it wakes.
GameObject& Placed(engine::Scene& scene, const char* name, void (*build)(GameObject&), int viewId, const Vector3& at) {
    auto& go = scene.CreateObject(name);
    go.SetActive(false);
    go.transform().SetPosition(at);
    build(go);
    // `build` must have put a NetworkView on the root itself, since the result is used without a
    // null check. BuildChicken and BuildZombie both do.
    go.GetComponent<engine::net::NetworkView>()->sceneViewId = viewId;
    go.SetActive(true);
    return go;
}

void BuildArena(engine::Scene& scene) {
    scene.CreateObject("OfflineYard").AddComponent<OfflineYard>();
    engine::NavMeshBuildInput nav;
    BuildYard(scene, nav);
    engine::NavMeshBuildSettings settings;
    // The mesh is cut for the pawn's body, which is also the zombie's agent size. The chicken's
    // smaller radius of 0.25 uses the same mesh, so it keeps the 0.4 margin from crates too. With
    // 0.2 cells that margin is two cells.
    settings.agentRadius = PawnTemplates::kBodyRadius;
    settings.agentHeight = PawnTemplates::kBodyHeight;
    settings.cellSize = 0.2f;
    engine::NavMesh::Build(nav, settings);

    auto& pool = scene.CreateObject("ExplosionPool");
    // Inactive while it is set up, like the objects in Placed, so that the pool has its template
    // name when it wakes.
    pool.SetActive(false);
    pool.AddComponent<ExplosionPool>()._explosionTemplate = Explosion::kTemplateName;
    pool.SetActive(true);
    // Four chickens get the view ids 401 to 404 and stand at x = -4.5, -1.5, 1.5 and 4.5, with z
    // alternating between 0 and 2. Ids must be unique in the scene: the zombie has 420, so
    // kChickens can grow to 19 before they collide.
    for (int i = 0; i < PickupsSceneBuilder::kChickens; ++i)
        Placed(scene, "Chicken", PickupsSceneBuilder::BuildChicken, PickupsSceneBuilder::kFirstChickenViewId + i,
               Vector3(-4.5f + 3.f * static_cast<float>(i), 0.f, static_cast<float>(i % 2) * 2.f));
    auto& zombie = Placed(scene, "Zombie", PickupsSceneBuilder::BuildZombie, PickupsSceneBuilder::kZombieViewId,
                          Vector3(3.f, 0.f, 4.f));
    // A yaw of 200 degrees turns it towards negative z, the side the camera looks from. The zombie
    // is already active when this is applied.
    zombie.transform().SetRotation(engine::Quaternion::Euler(0.f, 200.f, 0.f));
}

}  // namespace

// The zombie gets no template here; BuildArena passes its builder straight to Placed.
void PickupsSceneBuilder::Register() {
    engine::Templates::Register(AmmoPack::kTemplateName, BuildAmmoPack);
    engine::Templates::Register(Chicken::kTemplateName, BuildChicken);
    engine::SceneManager::RegisterBuilder(kSceneName, BuildArena);
}

void PickupsSceneBuilder::BuildAmmoPack(GameObject& root) {
    // Bullets and grenades pass through it; only its trigger meets the pawns.
    root.SetLayer(engine::Physics::IgnoreRaycastLayer);
    root.AddComponent<engine::net::NetworkView>();
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetCenter(Vector3(0.f, kPackSize * 0.5f, 0.f));
    // With a pack size of 0.4 the trigger reaches 0.6 around a centre 0.2 above the ground, well
    // past the box, so a pawn takes the pack without stepping onto its middle.
    trigger.SetRadius(kPackSize * 1.5f);
    trigger.SetIsTrigger(true);
    Shape(root, "Box", engine::Mesh::Box(Vector3(kPackSize, kPackSize * 0.6f, kPackSize * 0.8f)),
          Vector3(0.f, kPackSize * 0.3f, 0.f), Paint("AmmoPack", Color(0.25f, 0.4f, 0.15f)));
    // Two percent wider and 0.02 of the pack size deeper than the box, so the band stands out a
    // few millimetres and its faces don't coincide with the box's.
    Shape(root, "Band", engine::Mesh::Box(Vector3(kPackSize * 1.02f, kPackSize * 0.12f, kPackSize * 0.82f)),
          Vector3(0.f, kPackSize * 0.45f, 0.f), Paint("AmmoBand", Color(0.95f, 0.8f, 0.2f)));
    root.AddComponent<AmmoPack>()._takenSound = engine::Resources::Load<engine::AudioClip>(kPackSound);
}

void PickupsSceneBuilder::BuildChicken(GameObject& root) {
    // Found by bullets like an enemy pawn.
    root.SetLayer(GameLayers::Enemies);
    root.AddComponent<engine::net::NetworkView>();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(kChickenSpeed);
    agent.SetRadius(kChickenRadius);
    agent.SetHeight(0.6f);
    // The only collider added here. Centred one radius up, it rests on the ground and spans y = 0
    // to 0.5.
    auto& body = root.AddComponent<engine::SphereCollider>();
    body.SetCenter(Vector3(0.f, kChickenRadius, 0.f));
    body.SetRadius(kChickenRadius);
    const auto white = Paint("Feathers", Color(0.95f, 0.94f, 0.9f));
    Shape(root, "Body", engine::Mesh::Sphere(0.42f), Vector3(0.f, 0.25f, 0.f), white);
    Shape(root, "Head", engine::Mesh::Sphere(0.2f), Vector3(0.f, 0.5f, 0.16f), white);
    Shape(root, "Comb", engine::Mesh::Box(Vector3(0.04f, 0.08f, 0.12f)), Vector3(0.f, 0.62f, 0.16f),
          Paint("Comb", Color(0.85f, 0.1f, 0.1f)));
    Shape(root, "Beak", engine::Mesh::Box(Vector3(0.06f, 0.05f, 0.1f)), Vector3(0.f, 0.49f, 0.3f),
          Paint("Beak", Color(0.95f, 0.6f, 0.1f)));
    CombatSceneBuilder::AddExplosionHitReceiver(root);
    root.AddComponent<Chicken>()._deathSound = engine::Resources::Load<engine::AudioClip>(kChickenSound);
}

// The root carries the view, the agent and the Zombie component but no collider; hits are taken by
// two child objects on the enemy layer.
void PickupsSceneBuilder::BuildZombie(GameObject& root) {
    auto& view = root.AddComponent<engine::net::NetworkView>();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetRadius(PawnTemplates::kBodyRadius);
    agent.SetHeight(PawnTemplates::kBodyHeight);
    const auto skin = Paint("ZombieSkin", Color(0.45f, 0.6f, 0.35f));
    const auto rags = Paint("ZombieRags", Color(0.35f, 0.28f, 0.22f));
    Shape(root, "Legs", engine::Mesh::Box(Vector3(0.36f, 0.8f, 0.2f)), Vector3(0.f, 0.4f, 0.f), rags);
    Shape(root, "Trunk", engine::Mesh::Box(Vector3(0.5f, 0.7f, 0.26f)), Vector3(0.f, 1.15f, 0.f), rags);
    Shape(root, "Arms", engine::Mesh::Box(Vector3(0.9f, 0.12f, 0.12f)), Vector3(0.f, 1.4f, 0.35f), skin);
    Shape(root, "Skull", engine::Mesh::Sphere(0.3f), Vector3(0.f, 1.65f, 0.f), skin);

    auto& trunk = GameObject::Create("TrunkHitBox", &root.transform());
    trunk.SetLayer(GameLayers::Enemies);
    auto& trunkCollider = trunk.AddComponent<engine::CapsuleCollider>();
    // The capsule runs from the feet to y = 1.5. The head sphere starts at 1.65 - 0.18 = 1.47, so
    // the two overlap slightly and leave no gap at the neck.
    trunkCollider.SetCenter(Vector3(0.f, 0.75f, 0.f));
    trunkCollider.SetRadius(0.35f);
    trunkCollider.SetHeight(1.5f);
    trunk.AddComponent<ZombieHitBox>();
    auto& head = GameObject::Create("HeadHitBox", &root.transform());
    head.SetLayer(GameLayers::Enemies);
    head.transform().SetLocalPosition(Vector3(0.f, 1.65f, 0.f));
    head.AddComponent<engine::SphereCollider>().SetRadius(0.18f);
    // This flag is what tells the two hit boxes apart; the trunk keeps the default.
    head.AddComponent<ZombieHitBox>().m_IsHead = true;
    view.AddObserved(root.AddComponent<Zombie>());
}

// PickupUI sits on the full-size holder while the visible button is a child of it, 140 units below
// the centre of the canvas.
void PickupsSceneBuilder::BuildPickupConfirmation(engine::ui::RectTransform& canvas) {
    auto& holder = SceneWidgets::Fill(canvas, "PickupConfirmation");
    holder.gameObject().SetActive(false);   // woken once its button and spawner are set
    GameObject& panel = SceneWidgets::Panel(holder, "PickupButton", "", Vector2(0.5f, 0.5f), Vector2(0.f, -140.f),
                                            Vector2(360.f, 72.f), Color(0.1f, 0.12f, 0.16f, 0.85f));
    auto& ui = holder.gameObject().AddComponent<PickupUI>();
    ui._button = engine::Handle<engine::ui::Button>(&panel.AddComponent<engine::ui::Button>());
    holder.gameObject().SetActive(true);
}

}  // namespace torvex
