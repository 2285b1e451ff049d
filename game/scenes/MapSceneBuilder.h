#pragma once

namespace engine {
class Scene;
}

namespace torvex {

class MapData;

// Turns a map's data into its scene: lit and collidable geometry on "Default", ladder volumes, spawn
// points, bot spawn points, the navigation mesh from the same boxes and ramps, the main camera and the
// match's pawn objects (the hub, the event router, the body pool under "PawnParent", team choice).
class MapSceneBuilder {
public:
    // The fixed view id of the team choice's network view.
    static constexpr int kTeamSpawningViewId = 10;
    static constexpr int kBodiesInPool = 16;
    // Maps 1 to kMapCount, each read from assets/maps/Map{N}.json when its scene is built.
    static constexpr int kMapCount = 2;

    static void Build(engine::Scene& scene, const MapData& map);
    // Registers the scenes "Map1" to "Map{kMapCount}"; before the first engine starts.
    static void RegisterMapScenes();
};

}  // namespace torvex
