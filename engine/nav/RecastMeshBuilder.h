#pragma once
// Internal to engine/nav: turns build input into Detour's tile data with Recast. Only this folder's .cpp
// files include it.
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class RecastMeshBuilder {
public:
    // Area 0 ("walkable") is the only area the build makes; a polygon's Detour flags are its area bit.
    static constexpr unsigned char kWalkableArea = 0;

    // One single-tile mesh in Detour's data format (allocated by Detour, to be owned by a dtNavMesh), or
    // nullptr when nothing in the input is walkable. Throws std::invalid_argument for settings out of
    // range or an area too large for the grid, std::runtime_error naming the stage that failed.
    static unsigned char* Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings, int& dataSize);
};

}  // namespace engine
