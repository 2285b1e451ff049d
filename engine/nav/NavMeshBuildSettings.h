#pragma once

namespace engine {

// How a navigation mesh is carved out of the geometry: the agent it is made for and the voxel grid the
// geometry is sampled on. Distances in metres, the slope in degrees. Every agent that walks the mesh
// is assumed to fit this one: walls are kept agentRadius away, openings lower than agentHeight are
// closed, steps up to agentMaxClimb and slopes up to agentMaxSlope are walkable.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;
    // Horizontal and vertical voxel size. Smaller follows the geometry closer and costs build time and
    // memory quadratically; the area a build covers is limited to kMaxGridCells cells a side.
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    // Walkable islands smaller than this (square metres) are dropped, e.g. the tops of crates.
    float minRegionArea = 2.f;

    static constexpr int kMaxGridCells = 4096;
};

}  // namespace engine
