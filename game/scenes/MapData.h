#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "game/foundation/Team.h"

namespace torvex {

// One map as authored in assets/maps/Map{N}.json: static geometry of boxes and ramps with named
// material colours, ladders, team spawn areas, bot spawn points, lights and the sky. Every length is in
// metres, every angle in degrees; "Default" is the layer of all geometry, so it is what counts as wall
// and ground. A broken file is an error naming the file and the field.
class MapData final : public engine::Asset {
public:
    static constexpr std::string_view kFolder = "maps";

    struct SurfaceMaterial {
        std::string name;
        engine::Color color = engine::Color::white;
        std::optional<std::string> texture;   // "Textures/Concrete"; none: the colour alone
    };
    // A solid box around `position`, turned by `rotation` (Euler angles).
    struct Box {
        std::string name;
        engine::Vector3 position;
        engine::Vector3 rotation;
        engine::Vector3 size = engine::Vector3::one;
        std::string material;
    };
    // A solid wedge standing on `position`: base size.x by size.z, its top rising from 0 at local -Z to
    // size.y at local +Z (so it climbs towards the way `rotation` faces).
    struct Ramp {
        std::string name;
        engine::Vector3 position;
        engine::Vector3 rotation;
        engine::Vector3 size = engine::Vector3::one;
        std::string material;
    };
    // A ladder up a wall: `foot` is where a climber stands to start (on the floor, in front of the
    // wall), `yaw` the way the climber faces (towards the wall), `height` the rise to the landing.
    struct Ladder {
        std::string name;
        engine::Vector3 foot;
        float yaw = 0.f;
        float height = 3.f;
    };
    struct SpawnArea {
        Team team = Team::Unassigned;
        engine::Vector3 position;   // on the floor; the pawn appears 0.5 above it
        float yaw = 0.f;
        float squareSize = 4.f;
    };
    struct BotSpawn {
        engine::Vector3 position;
        float yaw = 0.f;
    };
    struct LightSource {
        engine::LightType type = engine::LightType::Directional;
        engine::Vector3 position;
        engine::Vector3 rotation;
        engine::Color color = engine::Color::white;
        float intensity = 1.f;
        float range = 10.f;
        float spotAngle = 30.f;
    };

    std::string title;
    int playerLimit = 12;
    engine::Color skyColor{0.5f, 0.7f, 0.9f, 1.f};
    engine::Color ambientColor{0.4f, 0.4f, 0.4f, 1.f};
    // The pose of the object tagged "CameraInit": the view before the local player's first spawn.
    engine::Vector3 cameraPosition{0.f, 10.f, -20.f};
    engine::Vector3 cameraRotation{30.f, 0.f, 0.f};
    std::vector<SurfaceMaterial> materials;
    std::vector<Box> boxes;
    std::vector<Ramp> ramps;
    std::vector<Ladder> ladders;
    std::vector<SpawnArea> spawnPoints;
    std::vector<BotSpawn> botSpawnPoints;
    std::vector<LightSource> lights;

    // "maps/Map{N}", the resource of map N.
    static std::string ResourcePath(int sceneNr);
    const SurfaceMaterial* FindMaterial(std::string_view name) const;

    void Read(engine::AssetReader& reader) override;
};

}  // namespace torvex
