#pragma once
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// The current client's navigation mesh. Every query answers false, with an empty hit, when there is no
// mesh, when the point is not finite, or when nothing on the mesh qualifies.
class NavMesh {
public:
    // Area masks: bit i admits area i. The build makes one area, WalkableArea.
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // Replaces the mesh (see NavigationWorld::Build). The mesh lasts until the active scene of the build
    // is unloaded or Clear is called.
    static bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool isBuilt();

    // The point of the mesh nearest to `point` (straight below or above it where the point is over the
    // mesh), when it lies within `maxDistance`; hit.distance is the straight-line distance to it.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask = AllAreas);
    // The boundary edge nearest to `point` (which should lie on or just above the mesh), measured along
    // the mesh from the mesh point below it: hit.position on the edge, hit.distance to it, hit.normal
    // horizontal and pointing into the mesh.
    static bool FindClosestEdge(const Vector3& point, NavMeshHit& hit, int areaMask = AllAreas);
    // Walks the mesh surface from `source` straight towards `target`; true when a boundary stops it
    // first, hit then being where (with the boundary's inward normal). Without a block, hit.position
    // is the target's point on the mesh.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask = AllAreas);
    // The path from `source` to `target`; a target that cannot be reached gives a partial path to the
    // reachable point nearest it. False (an invalid path) when either end is not near the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path, int areaMask = AllAreas);
};

}  // namespace engine
