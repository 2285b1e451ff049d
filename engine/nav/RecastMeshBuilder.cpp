/*
 * Voxelises the input triangles with Recast, keeps the surfaces an agent can stand on and packs
 * the resulting polygons into a single Detour tile. Build mirrors the geometry into Detour's
 * space, turns metres into cells with MakeConfig and runs the Recast stages in a fixed order,
 * since later stages read what earlier ones produced. The intermediate results sit in unique_ptrs,
 * so an exception from Require or an early return frees them; only the finished block goes to the
 * caller.
 */
#include "engine/nav/RecastMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/DetourSpace.h"

namespace engine {
namespace {

// Recast objects come from its rcAlloc functions and must go back through the matching rcFree
// function, not through delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Callers pass `pointer && stage(...)`, so a failed allocation and a failed stage both end here
// under one stage name.
void Require(bool ok, const char* stage) {
    if (!ok) throw std::runtime_error(std::string("navigation mesh build failed: ") + stage);
}

void CheckSetting(bool ok, const char* name, float value) {
    if (!ok) throw std::invalid_argument(std::string("navigation build setting ") + name + " is out of range: " +
                                         std::to_string(value));
}

// NaN fails these comparisons and is rejected too; the slope needs no isfinite test because its
// bounds exclude infinity. Cell sizes must be above zero because MakeConfig divides by them.
void CheckSettings(const NavMeshBuildSettings& s) {
    CheckSetting(s.agentRadius >= 0.f && std::isfinite(s.agentRadius), "agentRadius", s.agentRadius);
    CheckSetting(s.agentHeight > 0.f && std::isfinite(s.agentHeight), "agentHeight", s.agentHeight);
    CheckSetting(s.agentMaxClimb >= 0.f && std::isfinite(s.agentMaxClimb), "agentMaxClimb", s.agentMaxClimb);
    CheckSetting(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f, "agentMaxSlope", s.agentMaxSlope);
    CheckSetting(s.cellSize > 0.f && std::isfinite(s.cellSize), "cellSize", s.cellSize);
    CheckSetting(s.cellHeight > 0.f && std::isfinite(s.cellHeight), "cellHeight", s.cellHeight);
    CheckSetting(s.minRegionArea >= 0.f && std::isfinite(s.minRegionArea), "minRegionArea", s.minRegionArea);
}

// Height and radius round up and climb rounds down, so the grid does not admit more than the agent
// can do. With the defaults, 2 m of height over 0.1 m cells gives 20, 0.4 m of climb gives 4, and
// a 0.5 m radius over 0.15 m cells gives 3.33, hence 4 cells or 0.6 m.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Recast needs at least three cells of clearance to tell floors from ceilings.
    c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
    c.maxSimplificationError = 1.3f;
    // Areas are counted in cells: 2 square metres at 0.15 m is 88.9, cut to 88.
    c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = static_cast<int>(20.f / (s.cellSize * s.cellSize));
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = 6.f * s.cellSize;
    c.detailSampleMaxError = s.cellHeight;
    return c;
}

}  // namespace

unsigned char* RecastMeshBuilder::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                        int& dataSize) {
    CheckSettings(settings);
    dataSize = 0;
    if (input.empty()) return nullptr;

    // Mirroring Z turns the engine's clockwise front faces into Recast's counter-clockwise ones, so each
    // triangle's last two vertices swap places.
    std::vector<float> verts(input.vertices().size() * 3);
    for (std::size_t i = 0; i < input.vertices().size(); ++i) DetourSpace::ToDetour(input.vertices()[i], &verts[i * 3]);
    std::vector<int> tris(input.triangles());
    // Recast judges the slope by the winding; unswapped, floors would face down and not be marked
    // walkable.
    for (std::size_t i = 0; i < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    const int vertexCount = static_cast<int>(input.vertices().size());
    const int triangleCount = input.triangleCount();

    rcConfig cfg = MakeConfig(settings);
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // A cell of margin round the geometry, so that even a flat or upright triangle has a grid to fall on.
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    // Must follow the widening above, as the cell counts come from the final bounds. cfg.height is
    // the grid's extent along Z, not its vertical size.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > NavMeshBuildSettings::kMaxGridCells || cfg.height > NavMeshBuildSettings::kMaxGridCells)
        throw std::invalid_argument("navigation build area of " + std::to_string(cfg.width) + " x " +
                                    std::to_string(cfg.height) + " cells exceeds " +
                                    std::to_string(NavMeshBuildSettings::kMaxGridCells) +
                                    " a side; raise cellSize or split the geometry");

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    // Steep and downward triangles keep RC_NULL_AREA but are still rasterised, which is how they
    // block.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triangleCount,
                            areas.data());
    Require(rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triangleCount, *solid,
                                 cfg.walkableClimb),
            "rasterisation");
    // This filter comes first: it makes an obstacle walkable when it rises no more than the climb
    // above a walkable span, and run later it could restore spans the next two have cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    Require(compact && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
            "compact heightfield");
    solid.reset();
    // Shrinks the floor by the agent's radius, so that path queries can treat the agent as a
    // point.
    Require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact), "erosion by the agent radius");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    Require(rcBuildDistanceField(&ctx, *compact), "distance field");
    Require(rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    Require(contours && rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    Require(polys && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys), "polygons (too many vertices?)");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    Require(detail && rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                            *detail),
            "detail heights");
    // Returns before dtCreateNavMeshData, which refuses a mesh without polygons and would turn
    // unwalkable input into an exception.
    if (polys->npolys == 0) return nullptr;

    for (int i = 0; i < polys->npolys; ++i) {
        // Remapped before the shift: RC_WALKABLE_AREA is 63, too far to shift a 32-bit value,
        // while area 0 gives flag 1.
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = kWalkableArea;
        polys->flags[i] = static_cast<unsigned short>(1u << polys->areas[i]);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    // Detour copies the arrays into one block from its own allocator, so the Recast meshes may be
    // freed on return.
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "Detour tile data (over 65535 vertices?)");
    return data;
}

}  // namespace engine
