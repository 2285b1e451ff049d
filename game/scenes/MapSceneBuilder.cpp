/*
 * Builds a playable map scene out of MapData, in an order the steps depend on. The camera comes
 * first because the first-person view and the shooting objects are built around it. Boxes and
 * ramps are then made as visible, collidable objects and at the same time collected as input for
 * the navigation mesh, which is built once they are all in. The match objects come last, so a map
 * without walkable ground throws before they exist. Registration only stores a builder per map
 * number; the map data is loaded when that builder runs.
 */
#include "game/scenes/MapSceneBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/character/pawn/BloodSquirts.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/Ladder.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnPool.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"
#include "game/foundation/SceneNames.h"
#include "game/match/NetEventDispatcher.h"
#include "game/match/SpawnPoint.h"
#include "game/match/Spawner.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/BotsBuilder.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/scenes/FirstPersonViewBuilder.h"
#include "game/scenes/LabelsBuilder.h"
#include "game/scenes/LevelLimitsBuilder.h"
#include "game/scenes/MapData.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/ShootingSceneBuilder.h"

namespace torvex {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

using Materials = std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>;

// The wedge of Mesh::Ramp as triangles in the ramp's own space, each wound to face out of the solid.
std::shared_ptr<const engine::CollisionMesh> RampMesh(const Vector3& size) {
    // The base is centred on the origin at height 0 and the top edge lies at +Z. A size of (2, 3,
    // 4) gives x = 1, z = 2 and h = 3, so vertices 0 to 3 are the base corners and 4 and 5 the top
    // edge at (-1, 3, 2) and (1, 3, 2).
    const float x = size.x * 0.5f, z = size.z * 0.5f, h = size.y;
    auto mesh = std::make_shared<engine::CollisionMesh>();
    mesh->vertices = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, h, z}, {x, h, z}};
    const int faces[][3] = {{0, 1, 2}, {0, 2, 3},    // bottom
                            {3, 2, 5}, {3, 5, 4},    // high end
                            {0, 4, 5}, {0, 5, 1},    // slope
                            {0, 3, 4}, {1, 5, 2}};   // sides
    // The centroid of the wedge, a point surely inside it: (0, 1, 0.67) for a size of (2, 3, 4).
    // The solid is convex, so the direction from here to a face's middle tells which side of that
    // face is outside.
    const Vector3 solidCenter(0.f, h / 3.f, z / 3.f);
    for (const auto& f : faces) {
        const Vector3 &a = mesh->vertices[f[0]], &b = mesh->vertices[f[1]], &c = mesh->vertices[f[2]];
        // Clockwise seen from the front: cross(b - a, c - a) points out of the front.
        const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.f - solidCenter) > 0.f;
        // A triangle facing inwards has its last two corners swapped, so the order in the table
        // above does not matter: {0, 2, 1} would be stored as 0, 1, 2.
        mesh->triangles.insert(mesh->triangles.end(), {f[0], outward ? f[1] : f[2], outward ? f[2] : f[1]});
    }
    return mesh;
}

// A piece's name from the map file, or else its kind and its index among the map's pieces of that kind.
std::string PieceName(const std::string& name, const char* kind, int index) {
    // The index counts named pieces too: if only the third box has no name, it becomes "Box2".
    return name.empty() ? std::string(kind) + std::to_string(index) : name;
}

// Makes the visible part only. The caller adds the collider, because a box and a ramp need
// different kinds.
GameObject& Solid(engine::Scene& scene, GameObject& parent, const std::string& name, const Vector3& position,
                  const Quaternion& rotation, const engine::Mesh& shape, const std::shared_ptr<engine::Material>& material) {
    auto& go = scene.CreateObject(name);
    go.transform().SetParent(&parent.transform());
    go.transform().SetPositionAndRotation(position, rotation);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = shape;
    renderer.SetSharedMaterial(material);
    return go;
}

void BuildGeometry(engine::Scene& scene, const MapData& map, engine::NavMeshBuildInput& nav) {
    Materials materials;
    // One material per name, shared by all the pieces that use it. MapData::Read refuses duplicate
    // names, so no entry overwrites another.
    for (const auto& m : map.materials) materials[m.name] = std::make_shared<engine::Material>(m.name, m.color, m.texture);

    auto& geometry = scene.CreateObject("Geometry");
    int index = 0;
    for (const auto& box : map.boxes) {
        const Quaternion rotation = Quaternion::Euler(box.rotation);
        // The lookup with at() relies on ReadMaterialName having refused unknown names; for a
        // MapData filled in some other way it would throw std::out_of_range.
        auto& go = Solid(scene, geometry, PieceName(box.name, "Box", index), box.position, rotation,
                         engine::Mesh::Box(box.size), materials.at(box.material));
        go.AddComponent<engine::BoxCollider>().SetSize(box.size);
        // The navigation input gets the same pose and size as the collider. Change one without the
        // other and the walkable surface no longer agrees with the solid one.
        nav.AddBox(box.position, rotation, box.size);
        ++index;
    }
    // Ramps are numbered on their own, starting again from "Ramp0".
    index = 0;
    for (const auto& ramp : map.ramps) {
        const Quaternion rotation = Quaternion::Euler(ramp.rotation);
        auto& go = Solid(scene, geometry, PieceName(ramp.name, "Ramp", index), ramp.position, rotation,
                         engine::Mesh::Ramp(ramp.size), materials.at(ramp.material));
        // The triangles are in the ramp's own space; the pose given to the object in Solid places
        // them in the world.
        go.AddComponent<engine::MeshCollider>().SetMesh(RampMesh(ramp.size));
        nav.AddRamp(ramp.position, rotation, ramp.size);
        ++index;
    }
}

// The climber's start pose sits this far above the floor: just above a standing body's feet, so that a
// pawn walking in on the floor counts as below it.
constexpr float kLadderEnterLift = 0.1f;

// A trigger volume in front of the wall from the climber's start to just above the landing, with the
// start pose as the child "EnterPoint" (its forward faces the wall) and the "Ladder" that carries
// climbers up. The volume sits on "Ignore Raycast" so that ground and wall probes never find it.
void BuildLadders(engine::Scene& scene, const MapData& map) {
    auto& ladders = scene.CreateObject("Ladders");
    const auto rungs = std::make_shared<engine::Material>("LadderRungs", engine::Color(0.35f, 0.3f, 0.25f, 1.f));
    int index = 0;
    for (const auto& l : map.ladders) {
        auto& go = scene.CreateObject(PieceName(l.name, "Ladder", index));
        go.transform().SetParent(&ladders.transform());
        go.transform().SetPositionAndRotation(l.foot, Quaternion::Euler(0.f, l.yaw, 0.f));
        // Only this object needs the layer, as the two children below carry no collider.
        go.SetLayer(engine::Physics::IgnoreRaycastLayer);
        auto& volume = go.AddComponent<engine::BoxCollider>();
        // From the enter point's height to just above the landing.
        const float top = l.height + 0.2f;
        // For a height of 3, top is 3.2: the centre sits at 1.65 and the volume is 3.1 tall,
        // reaching from 0.1 to 3.2 above the foot. Along the climber's facing it spans -0.4 to
        // 0.6, so it also covers a little floor behind the start pose.
        volume.SetCenter(Vector3(0.f, (kLadderEnterLift + top) * 0.5f, 0.1f));
        volume.SetSize(Vector3(1.2f, top - kLadderEnterLift, 1.f));
        volume.SetIsTrigger(true);
        auto& enter = scene.CreateObject("EnterPoint");
        enter.transform().SetParent(&go.transform(), false);
        // Relative to the foot, so the start pose moves and turns with the ladder.
        enter.transform().SetLocalPosition(Vector3(0.f, kLadderEnterLift, 0.f));
        go.AddComponent<Ladder>()._enterPoint = &enter;
        auto& look = scene.CreateObject("Rungs");
        look.transform().SetParent(&go.transform(), false);
        // The panel stands on the floor and ends at the landing height. Its depth runs from 0.51
        // to 0.59, just inside the far face of the trigger volume at 0.6. It is for show only and
        // blocks nothing.
        look.transform().SetLocalPosition(Vector3(0.f, l.height * 0.5f, 0.55f));
        auto& renderer = look.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::Mesh::Box(Vector3(0.8f, l.height, 0.08f));
        renderer.SetSharedMaterial(rungs);
        ++index;
    }
}

void BuildSpawnPoints(engine::Scene& scene, const MapData& map) {
    auto& points = scene.CreateObject("SpawnPoints");
    // Each team has its own counter, and only the chosen one advances: Alpha, Beta, Alpha in the
    // file become "SpawnAlpha0", "SpawnBeta0" and "SpawnAlpha1".
    int alpha = 0, beta = 0;
    for (const auto& s : map.spawnPoints) {
        const bool isAlpha = s.team == Team::Alpha;
        auto& go = scene.CreateObject(std::string(isAlpha ? "SpawnAlpha" : "SpawnBeta") + std::to_string(isAlpha ? alpha++ : beta++));
        go.transform().SetParent(&points.transform());
        go.transform().SetPositionAndRotation(s.position, Quaternion::Euler(0.f, s.yaw, 0.f));
        auto& point = go.AddComponent<SpawnPoint>();
        point._team = s.team;
        point._squareSize = s.squareSize;
    }
    // Where offline bots appear; the bots' spawner component joins these objects.
    auto& bots = scene.CreateObject("BotSpawnPoints");
    // These objects all share one name, so they differ only by their pose.
    for (const auto& b : map.botSpawnPoints) {
        auto& go = scene.CreateObject("BotSpawner");
        go.transform().SetParent(&bots.transform());
        go.transform().SetPositionAndRotation(b.position, Quaternion::Euler(0.f, b.yaw, 0.f));
    }
}

GameObject& BuildLookAndCamera(engine::Scene& scene, const MapData& map) {
    // The render settings are static, not part of the scene, so both are set for each map and none
    // keeps the look of the one before.
    engine::RenderSettings::SetAmbientLight(map.ambientColor);
    engine::RenderSettings::SetSkybox(std::make_shared<engine::Material>("Sky", map.skyColor));
    int index = 0;
    for (const auto& l : map.lights) {
        auto& go = scene.CreateObject("Light" + std::to_string(index++));
        go.transform().SetPositionAndRotation(l.position, Quaternion::Euler(l.rotation));
        auto& light = go.AddComponent<engine::Light>();
        light.type = l.type;
        light.color = l.color;
        light.intensity = l.intensity;
        light.range = l.range;
        light.spotAngle = l.spotAngle;
    }
    // The first-person camera holds this pose until the local player's first spawn.
    auto& init = scene.CreateObject(FPCamera::kCameraInitTag);
    init.SetTag(FPCamera::kCameraInitTag);
    init.transform().SetPositionAndRotation(map.cameraPosition, Quaternion::Euler(map.cameraRotation));
    // Starts at the same pose as the marker above, which stays behind as a separate object when
    // the camera moves.
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPositionAndRotation(map.cameraPosition, Quaternion::Euler(map.cameraRotation));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::Skybox;
    // The same colour as the sky material, so the background agrees whichever of the two is drawn.
    camera.clearColor = map.skyColor;
    camera.fieldOfView = FPCamera::kDefaultFieldOfView;
    return cameraObject;
}

// The pawns' side of the match: the hub above "PawnParent", which holds the pool; roots and bodies
// live under it.
void BuildMatchObjects(engine::Scene& scene, GameObject& camera) {
    // The hub is created first because the objects below are parented to it or wired to its
    // PawnEvents.
    auto& match = scene.CreateObject("Match");
    match.AddComponent<NetEventDispatcher>();
    auto& events = match.AddComponent<PawnEvents>();
    // The type asked for has to fit the field: death and frag are int events, the assist and the
    // headshot plain ones.
    events._onDeath = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerDeath);
    events._onFrag = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerFrag);
    events._onFragAssist = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerFragAssist);
    events._onHeadShot = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerHeadShot);

    auto child = [&](const char* name) -> GameObject& {
        auto& go = scene.CreateObject(name);
        go.transform().SetParent(&match.transform());
        return go;
    };
    // Takes the hub's events by reference, so it must come after that component is added.
    CombatSceneBuilder::Build(scene, events);
    LabelsBuilder::Build(scene);
    auto& blood = child("BloodSquirts");
    auto& particles = scene.CreateObject("Particles");
    particles.transform().SetParent(&blood.transform(), false);
    // Bursts at hit points only: nothing flows on its own.
    auto& drops = particles.AddComponent<engine::ParticleSystem>();
    drops.playOnAwake = false;
    drops.loop = false;
    drops.emissionRate = 0.f;
    drops.startLifetime = 0.5f;
    drops.startSpeed = 2.f;
    drops.startSize = 0.08f;
    drops.startColor = engine::Color(0.6f, 0.05f, 0.05f, 1.f);
    // The hub reaches the blood effect through this handle. The particle system sits on a child of
    // the same object and is already set up by now.
    events._blood = engine::Handle<BloodSquirts>(&blood.AddComponent<BloodSquirts>());

    auto& pawns = child("Pawns");
    // The tag, not the object's name "Pawns", carries the constant PawnController defines, so the
    // two can differ but the tag has to stay.
    pawns.SetTag(PawnController::kPawnParentTag);
    pawns.AddComponent<LocalPlayerInput>();   // the touch-input copy into the local pawn's movement
    auto& pool = pawns.AddComponent<PawnPool>();
    pool._bodyTemplate = PawnTemplates::kBodyTemplate;
    // The pool size is a fixed constant and does not follow the map's playerLimit.
    pool._poolSize = MapSceneBuilder::kBodiesInPool;

    auto& teams = child("TeamSpawning");
    // The id must differ from the round clock's 11 in MainSceneBuilder, because that carried
    // object joins this same scene.
    teams.AddComponent<engine::net::NetworkView>().sceneViewId = MapSceneBuilder::kTeamSpawningViewId;
    teams.AddComponent<Spawner>()._isLocalPawnAlive = engine::Resources::Load<BoolVariable>(MatchAssets::IsLocalPawnAlive);
    teams.AddComponent<TeamSpawning>();
    ShootingSceneBuilder::Build(scene, camera);
}

}  // namespace

void MapSceneBuilder::Build(engine::Scene& scene, const MapData& map) {
    // Starts empty and is filled by BuildGeometry alone. Ladders add nothing to it, so the mesh
    // knows no way up them.
    engine::NavMeshBuildInput nav;
    GameObject& camera = BuildLookAndCamera(scene, map);
    FirstPersonViewBuilder::Build(scene, camera);
    BuildGeometry(scene, map, nav);
    BuildLadders(scene, map);
    BuildSpawnPoints(scene, map);
    LevelLimitsBuilder::Build(scene, map);
    BotsBuilder::Build(scene);
    engine::NavMeshBuildSettings settings;
    // The agent has the measures of a pawn's body, so that passages too narrow or too low for a
    // pawn do not count as walkable.
    settings.agentRadius = PawnTemplates::kBodyRadius;
    settings.agentHeight = PawnTemplates::kBodyHeight;
    settings.cellSize = 0.2f;
    // Has to follow BuildGeometry, or there would be no boxes and ramps to build from. A failure
    // is reported as an asset error with the map's path, since the cause lies in the map's data.
    if (!engine::NavMesh::Build(nav, settings))
        throw engine::AssetError(map.path() + ": no walkable ground for the navigation mesh");
    BuildMatchObjects(scene, camera);
}

void MapSceneBuilder::RegisterMapScenes() {
    // Map numbers start at 1, so a kMapCount of 2 registers maps 1 and 2. The lambda captures
    // sceneNr by value because it runs after the loop has ended; a reference would dangle.
    for (int sceneNr = 1; sceneNr <= kMapCount; ++sceneNr)
        engine::SceneManager::RegisterBuilder(SceneNames::Map(sceneNr), [sceneNr](engine::Scene& scene) {
            Build(scene, *engine::Resources::Load<MapData>(MapData::ResourcePath(sceneNr)));
        });
}

}  // namespace torvex
