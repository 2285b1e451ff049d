#pragma once
// Internal to engine/nav: one built navigation mesh and its queries on the Detour side. Only this folder's
// .cpp files (and its tests, which hold its searches against Detour's plain queries) include it;
// Recast/Detour's include path is private to the engine_nav target. Positions cross into Detour space
// through DetourSpace only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class DetourNavigation {
public:
    static constexpr int kMaxPathPolygons = 256;
    static constexpr int kMaxCorners = 64;
    // Polygons looked at around the end of a partial path for a point nearer the goal.
    static constexpr int kMaxNearby = 128;

    // Takes over tile data made by RecastMeshBuilder.
    DetourNavigation(unsigned char* data, int dataSize, const NavMeshBuildSettings& settings);
    ~DetourNavigation();
    DetourNavigation(const DetourNavigation&) = delete;
    DetourNavigation& operator=(const DetourNavigation&) = delete;

    dtNavMeshQuery& query() { return *query_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    // Half extents (Detour space) of the box that "near the mesh" means for agents, destinations, edges
    // and paths: a few agent radii across, an agent height up and down.
    const float* nearExtents() const { return nearExtents_; }

    // Area mask: bit i admits area i; NavMesh::AllAreas (-1) admits every area.
    static void ApplyAreaMask(dtQueryFilter& filter, int areaMask);
    int AreaMaskOf(dtPolyRef ref) const;
    // The polygon inside the box around `point` whose closest point is nearest in straight-line distance,
    // and that point; 0 when the box holds none (a box beyond the mesh's bounds holds none).
    dtPolyRef FindNearest(const float* point, const float* halfExtents, const dtQueryFilter& filter,
                          float* nearest) const;
    // Polygons from `start` towards `end` into `path`. When `end` cannot be reached the path stops at
    // the reachable polygon nearest it, `endPos` moves onto that polygon and `partial` is set. Returns
    // the number of polygons, 0 on failure.
    int FindPath(dtPolyRef start, const float* startPos, dtPolyRef end, float* endPos, const dtQueryFilter& filter,
                 dtPolyRef* path, int maxPath, bool& partial);

    bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    bool FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& hit) const;
    bool Raycast(const Vector3& source, const Vector3& target, int areaMask, NavMeshHit& hit);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    // The box of a polygon's vertices and its detail mesh's, measured once for the tile's polygons.
    struct PolygonBox {
        float minX, maxX, minY, maxY, minZ, maxZ;
    };
    class PolygonBoxes {
    public:
        void Keep(const dtMeshTile& tile);
        PolygonBox Of(const dtMeshTile& tile, const dtPoly& poly) const;

    private:
        static PolygonBox Measure(const dtMeshTile& tile, const dtPoly& poly);
        const dtMeshTile* tile_ = nullptr;
        std::vector<PolygonBox> boxes_;
    };
    // A polygon in a nearest-polygon search, with a lower bound of its squared distance.
    struct NearCandidate {
        float gapSqr;
        dtPolyRef ref;
    };

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };

    // The horizontal normal of the boundary segment through `edgePoint`, pointing into the mesh.
    bool EdgeNormal(const float* edgePoint, const dtQueryFilter& filter, float* normal) const;

    NavMeshBuildSettings settings_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    float boundsMin_[3] = {};
    float boundsMax_[3] = {};
    float nearExtents_[3] = {};
    float edgeSearchRadius_ = 0.f;
    std::array<dtPolyRef, kMaxPathPolygons> scratchPath_{};
    std::array<dtPolyRef, kMaxNearby> scratchNearby_{};
    std::array<dtPolyRef, kMaxNearby> scratchNearbyParents_{};
    std::array<float, kMaxNearby> scratchNearbyCosts_{};
    std::array<float, kMaxCorners * 3> scratchCorners_{};
    std::array<unsigned char, kMaxCorners> scratchCornerFlags_{};
    std::array<dtPolyRef, kMaxCorners> scratchCornerPolys_{};
    PolygonBoxes polygonBoxes_;
    // Reused by every nearest-polygon search, so that one allocates nothing.
    mutable std::vector<NearCandidate> scratchCandidates_;
};

}  // namespace engine
