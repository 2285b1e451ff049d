#include "engine/nav/DetourNavigation.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <stdexcept>

#include "engine/nav/DetourSpace.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
// Wall segments one polygon can have, and polygons looked at around an edge point.
constexpr int kMaxWallSegments = 32;
constexpr int kMaxPolygonsAtPoint = 16;
// Points further than this from the mesh's bounds find nothing: Detour's float arithmetic breaks down
// long before the float range ends.
constexpr float kFarLimit = 1e5f;

// Keeps the polygon whose closest point is nearest to the centre; the first of equals wins, and the
// order in which Detour reports polygons is fixed, so the result is deterministic. A wide search box
// holds many polygons, and their closest points are dear: the query first notes each polygon with a
// lower bound of its distance, then works out the closest point of the one with the least bound, and
// only then of those, in Detour's order, whose bound does not rule them out. Nearest first, then
// first of equals in Detour's order: the same polygon as trying them all in that order.
class NearestPolygonQuery final : public dtPolyQuery {
public:
    NearestPolygonQuery(const dtNavMeshQuery& query, const float* center, const DetourNavigation::PolygonBoxes& boxes,
                        std::vector<DetourNavigation::NearCandidate>& candidates)
        : query_(query), center_(center), boxes_(boxes), candidates_(candidates) {
        candidates_.clear();
    }

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) candidates_.push_back({GapSqr(*tile, *polys[i]), refs[i]});
    }

    void Choose() {
        if (candidates_.empty()) return;
        std::size_t first = 0;
        for (std::size_t i = 1; i < candidates_.size(); ++i)
            if (candidates_[i].gapSqr < candidates_[first].gapSqr) first = i;
        Try(first);
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            // A bound beyond the best so far cannot win nor tie; a failed first try rules nothing out.
            if (i == first || (best_ != 0 && candidates_[i].gapSqr > bestDistance_)) continue;
            Try(i);
        }
    }

    dtPolyRef best() const { return best_; }
    const float* nearest() const { return nearest_; }

private:
    void Try(std::size_t i) {
        float closest[3];
        if (dtStatusFailed(query_.closestPointOnPoly(candidates_[i].ref, center_, closest, nullptr))) return;
        const float d = dtVdistSqr(center_, closest);
        if (best_ != 0 && (d > bestDistance_ || (d == bestDistance_ && i > bestIndex_))) return;
        best_ = candidates_[i].ref;
        bestIndex_ = i;
        bestDistance_ = d;
        dtVcopy(nearest_, closest);
    }

    // Squared, a lower bound of the distance from the centre to any closest point of the polygon: the
    // gap to the box of its vertices and its detail mesh's, less a margin far wider than the rounding of
    // a closest point (which may fall a little outside that box).
    float GapSqr(const dtMeshTile& tile, const dtPoly& poly) const {
        constexpr float kMargin = 0.01f;
        const DetourNavigation::PolygonBox box = boxes_.Of(tile, poly);
        const float gapX = std::max(std::max(box.minX - center_[0], center_[0] - box.maxX) - kMargin, 0.f);
        const float gapY = std::max(std::max(box.minY - center_[1], center_[1] - box.maxY) - kMargin, 0.f);
        const float gapZ = std::max(std::max(box.minZ - center_[2], center_[2] - box.maxZ) - kMargin, 0.f);
        return gapX * gapX + gapY * gapY + gapZ * gapZ;
    }

    const dtNavMeshQuery& query_;
    const float* center_;
    const DetourNavigation::PolygonBoxes& boxes_;
    std::vector<DetourNavigation::NearCandidate>& candidates_;
    dtPolyRef best_ = 0;
    std::size_t bestIndex_ = 0;
    float bestDistance_ = FLT_MAX;
    float nearest_[3] = {};
};

class CollectPolygonsQuery final : public dtPolyQuery {
public:
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count && count_ < kMaxPolygonsAtPoint; ++i) refs_[count_++] = refs[i];
    }
    int count_ = 0;
    dtPolyRef refs_[kMaxPolygonsAtPoint] = {};
};

float HorizontalDistance(const float* a, const float* b) { return dtMathSqrtf(dtVdist2DSqr(a, b)); }

}  // namespace

DetourNavigation::PolygonBox DetourNavigation::PolygonBoxes::Measure(const dtMeshTile& tile, const dtPoly& poly) {
    const float* first = &tile.verts[poly.verts[0] * 3];
    PolygonBox box{first[0], first[0], first[1], first[1], first[2], first[2]};
    auto take = [&box](const float* p, bool horizontally) {
        if (horizontally) {
            box.minX = std::min(box.minX, p[0]);
            box.maxX = std::max(box.maxX, p[0]);
            box.minZ = std::min(box.minZ, p[2]);
            box.maxZ = std::max(box.maxZ, p[2]);
        }
        box.minY = std::min(box.minY, p[1]);
        box.maxY = std::max(box.maxY, p[1]);
    };
    for (int v = 1; v < poly.vertCount; ++v) take(&tile.verts[poly.verts[v] * 3], true);
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || tile.detailMeshes == nullptr) {
        box.minY = -FLT_MAX;
        box.maxY = FLT_MAX;
        return box;
    }
    // Closest points take their heights from the detail mesh, whose own vertices may lie above or below
    // the polygon's; the horizontal outline is the polygon's.
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned v = 0; v < detail.vertCount; ++v) take(&tile.detailVerts[(detail.vertBase + v) * 3], false);
    return box;
}

void DetourNavigation::PolygonBoxes::Keep(const dtMeshTile& tile) {
    tile_ = &tile;
    boxes_.clear();
    boxes_.reserve(static_cast<std::size_t>(tile.header->polyCount));
    for (int i = 0; i < tile.header->polyCount; ++i) boxes_.push_back(Measure(tile, tile.polys[i]));
}

DetourNavigation::PolygonBox DetourNavigation::PolygonBoxes::Of(const dtMeshTile& tile, const dtPoly& poly) const {
    if (&tile != tile_) return Measure(tile, poly);
    return boxes_[static_cast<std::size_t>(&poly - tile.polys)];
}

void DetourNavigation::MeshDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void DetourNavigation::QueryDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

DetourNavigation::DetourNavigation(unsigned char* data, int dataSize, const NavMeshBuildSettings& settings)
    : settings_(settings) {
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("navigation mesh build failed: Detour could not load the tile");
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)))
        throw std::runtime_error("navigation mesh build failed: Detour could not make its query");
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    dtVcopy(boundsMin_, tile->header->bmin);
    dtVcopy(boundsMax_, tile->header->bmax);
    polygonBoxes_.Keep(*tile);
    scratchCandidates_.reserve(static_cast<std::size_t>(tile->header->polyCount));
    const float horizontal = std::max(2.f * settings.agentRadius, 1.f);
    nearExtents_[0] = horizontal;
    nearExtents_[1] = std::max(settings.agentHeight, 1.f);
    nearExtents_[2] = horizontal;
    edgeSearchRadius_ = dtVdist(boundsMin_, boundsMax_) + 1.f;
}

DetourNavigation::~DetourNavigation() = default;

void DetourNavigation::ApplyAreaMask(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

int DetourNavigation::AreaMaskOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

dtPolyRef DetourNavigation::FindNearest(const float* point, const float* halfExtents, const dtQueryFilter& filter,
                                        float* nearest) const {
    // Clip the box to the mesh's bounds first: Detour turns box corners into tile indices, which must
    // stay finite and small, whatever the caller passes.
    float low[3], high[3], center[3], extents[3];
    for (int i = 0; i < 3; ++i) {
        if (!(point[i] > boundsMin_[i] - kFarLimit && point[i] < boundsMax_[i] + kFarLimit)) return 0;
        low[i] = std::max(point[i] - halfExtents[i], boundsMin_[i]);
        high[i] = std::min(point[i] + halfExtents[i], boundsMax_[i]);
        if (!(low[i] <= high[i])) return 0;
        center[i] = (low[i] + high[i]) * 0.5f;
        extents[i] = (high[i] - low[i]) * 0.5f;
    }
    NearestPolygonQuery nearestQuery(*query_, point, polygonBoxes_, scratchCandidates_);
    if (dtStatusFailed(query_->queryPolygons(center, extents, &filter, &nearestQuery))) return 0;
    nearestQuery.Choose();
    if (nearestQuery.best() != 0) dtVcopy(nearest, nearestQuery.nearest());
    return nearestQuery.best();
}

int DetourNavigation::FindPath(dtPolyRef start, const float* startPos, dtPolyRef end, float* endPos,
                               const dtQueryFilter& filter, dtPolyRef* path, int maxPath, bool& partial) {
    int count = 0;
    if (dtStatusFailed(query_->findPath(start, end, startPos, endPos, &filter, path, &count, maxPath)) || count == 0)
        return 0;
    partial = path[count - 1] != end;
    if (!partial) return count;
    // Detour's partial path ends at the polygon its search rated closest, not necessarily the reachable
    // point nearest the goal: look around that polygon, within the distance it leaves, for a nearer one.
    const float goal[3] = {endPos[0], endPos[1], endPos[2]};
    dtPolyRef best = path[count - 1];
    float bestPoint[3];
    if (dtStatusFailed(query_->closestPointOnPoly(best, goal, bestPoint, nullptr))) return 0;
    float bestDistance = dtVdist(goal, bestPoint);
    int nearby = 0;
    query_->findPolysAroundCircle(best, goal, bestDistance + 0.01f, &filter, scratchNearby_.data(),
                                  scratchNearbyParents_.data(), scratchNearbyCosts_.data(), &nearby, kMaxNearby);
    for (int i = 0; i < nearby; ++i) {
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(scratchNearby_[i], goal, closest, nullptr))) continue;
        const float d = dtVdist(goal, closest);
        if (d >= bestDistance - 1e-4f) continue;
        best = scratchNearby_[i];
        bestDistance = d;
        dtVcopy(bestPoint, closest);
    }
    if (best != path[count - 1]) {
        int refined = 0;
        if (dtStatusSucceed(query_->findPath(start, best, startPos, bestPoint, &filter, path, &refined, maxPath)) &&
            refined > 0 && path[refined - 1] == best)
            count = refined;
        else if (dtStatusFailed(query_->findPath(start, end, startPos, goal, &filter, path, &count, maxPath)) ||
                 count == 0 || dtStatusFailed(query_->closestPointOnPoly(path[count - 1], goal, bestPoint, nullptr)))
            return 0;
    }
    dtVcopy(endPos, bestPoint);
    return count;
}

bool DetourNavigation::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!Vector3::IsFinite(point) || !(maxDistance > 0.f)) return false;
    dtQueryFilter filter;
    ApplyAreaMask(filter, areaMask);
    float p[3], nearest[3];
    DetourSpace::ToDetour(point, p);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    const dtPolyRef ref = FindNearest(p, extents, filter, nearest);
    if (ref == 0) return false;
    const float distance = dtVdist(p, nearest);
    if (distance > maxDistance) return false;
    hit.position = DetourSpace::ToEngine(nearest);
    hit.distance = distance;
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

bool DetourNavigation::FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!Vector3::IsFinite(point)) return false;
    dtQueryFilter filter;
    ApplyAreaMask(filter, areaMask);
    float p[3], start[3];
    DetourSpace::ToDetour(point, p);
    const dtPolyRef ref = FindNearest(p, nearExtents_, filter, start);
    if (ref == 0) return false;
    float distance = 0.f, edgePoint[3] = {start[0], start[1], start[2]}, ignoredNormal[3];
    if (dtStatusFailed(query_->findDistanceToWall(ref, start, edgeSearchRadius_, &filter, &distance, edgePoint,
                                                  ignoredNormal)) ||
        distance >= edgeSearchRadius_)
        return false;
    // Detour's own normal points from the edge to the query point and has no direction when the point
    // lies on the edge; the segment's perpendicular is defined either way.
    float normal[3];
    if (!EdgeNormal(edgePoint, filter, normal)) return false;
    hit.position = DetourSpace::ToEngine(edgePoint);
    hit.normal = DetourSpace::ToEngine(normal);
    hit.distance = distance;
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

bool DetourNavigation::EdgeNormal(const float* edgePoint, const dtQueryFilter& filter, float* normal) const {
    const float around[3] = {0.1f, nearExtents_[1], 0.1f};
    CollectPolygonsQuery polygons;
    if (dtStatusFailed(query_->queryPolygons(edgePoint, around, &filter, &polygons))) return false;
    float bestDistance = FLT_MAX;
    float segments[kMaxWallSegments * 6];
    for (int i = 0; i < polygons.count_; ++i) {
        int count = 0;
        if (dtStatusFailed(query_->getPolyWallSegments(polygons.refs_[i], &filter, segments, nullptr, &count,
                                                       kMaxWallSegments)))
            continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh_->getTileAndPolyByRefUnsafe(polygons.refs_[i], &tile, &poly);
        float center[3] = {};
        for (int v = 0; v < poly->vertCount; ++v) dtVadd(center, center, &tile->verts[poly->verts[v] * 3]);
        dtVscale(center, center, 1.f / static_cast<float>(poly->vertCount));
        for (int s = 0; s < count; ++s) {
            const float* a = &segments[s * 6];
            const float* b = &segments[s * 6 + 3];
            float t = 0.f;
            const float d = dtDistancePtSegSqr2D(edgePoint, a, b, t);
            if (d >= bestDistance) continue;
            float n[3] = {b[2] - a[2], 0.f, -(b[0] - a[0])};
            if (dtVdot2D(n, center) - dtVdot2D(n, a) < 0.f) dtVscale(n, n, -1.f);
            if (dtVlenSqr(n) <= 0.f) continue;
            dtVnormalize(n);
            dtVcopy(normal, n);
            bestDistance = d;
        }
    }
    return bestDistance < FLT_MAX;
}

bool DetourNavigation::Raycast(const Vector3& source, const Vector3& target, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    if (!Vector3::IsFinite(source) || !Vector3::IsFinite(target)) return false;
    dtQueryFilter filter;
    ApplyAreaMask(filter, areaMask);
    float s[3], e[3], start[3];
    DetourSpace::ToDetour(source, s);
    DetourSpace::ToDetour(target, e);
    const dtPolyRef ref = FindNearest(s, nearExtents_, filter, start);
    if (ref == 0) return false;
    dtRaycastHit ray{};
    ray.path = scratchPath_.data();
    ray.maxPath = kMaxPathPolygons;
    if (dtStatusFailed(query_->raycast(ref, start, e, &filter, 0, &ray)) || ray.pathCount == 0) return false;
    const bool blocked = ray.t <= 1.f;
    float reached[3];
    if (blocked) dtVlerp(reached, start, e, ray.t);
    else dtVcopy(reached, e);
    float height = reached[1];
    if (dtStatusSucceed(query_->getPolyHeight(ray.path[ray.pathCount - 1], reached, &height))) reached[1] = height;
    hit.position = DetourSpace::ToEngine(reached);
    hit.distance = HorizontalDistance(start, reached);
    hit.mask = AreaMaskOf(ray.path[ray.pathCount - 1]);
    if (blocked) {
        float direction[3], n[3];
        dtVsub(direction, e, start);
        dtVcopy(n, ray.hitNormal);
        if (dtVdot2D(n, direction) > 0.f) dtVscale(n, n, -1.f);
        hit.normal = DetourSpace::ToEngine(n);
    }
    hit.hit = blocked;
    return blocked;
}

bool DetourNavigation::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!Vector3::IsFinite(source) || !Vector3::IsFinite(target)) return false;
    dtQueryFilter filter;
    ApplyAreaMask(filter, areaMask);
    float s[3], e[3], start[3], end[3];
    DetourSpace::ToDetour(source, s);
    DetourSpace::ToDetour(target, e);
    const dtPolyRef startRef = FindNearest(s, nearExtents_, filter, start);
    const dtPolyRef endRef = FindNearest(e, nearExtents_, filter, end);
    if (startRef == 0 || endRef == 0) return false;
    bool partial = false;
    const int count = FindPath(startRef, start, endRef, end, filter, scratchPath_.data(), kMaxPathPolygons, partial);
    if (count == 0) return false;
    int corners = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, scratchPath_.data(), count, scratchCorners_.data(),
                                                scratchCornerFlags_.data(), scratchCornerPolys_.data(), &corners,
                                                kMaxCorners)))
        return false;
    path.corners_.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) path.corners_.push_back(DetourSpace::ToEngine(&scratchCorners_[i * 3]));
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
