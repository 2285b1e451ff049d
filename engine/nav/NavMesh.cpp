/*
 * Forwards the static navigation calls to the current NavigationWorld, which holds the mesh
 * between them. A query resets the caller's result, opens a Metered scope on the world and passes
 * the call on only when the world has a DetourNavigation. No mesh pointer is kept here, so a
 * rebuilt or cleared mesh counts from the next call.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/DetourNavigation.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

bool NavMesh::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    return NavigationWorld::Current().Build(input, settings);
}

void NavMesh::Clear() { NavigationWorld::Current().Clear(); }

bool NavMesh::isBuilt() { return NavigationWorld::Current().navigation() != nullptr; }

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    // Reset before the mesh is looked up, so a reused hit keeps nothing from an earlier query when
    // there is no mesh.
    hit = NavMeshHit{};
    NavigationWorld& world = NavigationWorld::Current();
    // Must be a named local: it then lasts until the return and spans both the mesh lookup and the
    // query.
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = world.navigation();
    return navigation != nullptr && navigation->SamplePosition(point, maxDistance, areaMask, hit);
}

bool NavMesh::FindClosestEdge(const Vector3& point, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = world.navigation();
    return navigation != nullptr && navigation->FindClosestEdge(point, areaMask, hit);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = world.navigation();
    return navigation != nullptr && navigation->Raycast(source, target, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path, int areaMask) {
    path.ClearCorners();
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = world.navigation();
    return navigation != nullptr && navigation->CalculatePath(source, target, areaMask, path);
}

}  // namespace engine
