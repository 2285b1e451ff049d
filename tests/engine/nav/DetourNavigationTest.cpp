#include <gtest/gtest.h>

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <random>

#include "engine/nav/DetourNavigation.h"
#include "engine/nav/DetourSpace.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/nav/NavTestArena.h"

using namespace engine;
using torvex::test::NavArenaTest;

namespace {

// Every polygon Detour reports in the box tried in Detour's order, the first of equals kept: what the
// nearest-polygon search must answer, to the bit, however it skips polygons.
class EveryPolygon final : public dtPolyQuery {
public:
    EveryPolygon(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = dtVdistSqr(center_, closest);
            tied = tied || (best != 0 && d == bestDistance);
            if (best != 0 && d >= bestDistance) continue;
            tied = false;
            best = refs[i];
            bestDistance = d;
            dtVcopy(nearest, closest);
        }
    }

    dtPolyRef best = 0;
    float bestDistance = FLT_MAX;
    bool tied = false;   // a later polygon was as near as the one kept
    float nearest[3] = {};

private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

bool SameBits(const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; }

using DetourNavigationNearest = NavArenaTest;

// Seeded points all over and around the arena's levels (in the air, under the floor, beside the
// island, on the voxel grid where neighbouring polygons tie), in boxes from a hand's width to the whole
// arena: the search finds the polygon and point that trying every polygon finds.
TEST_F(DetourNavigationNearest, FindsThePolygonThatTryingEveryOneFinds) {
    DetourNavigation* navigation = NavigationWorld::Current().navigation();
    ASSERT_NE(navigation, nullptr);
    dtNavMeshQuery& query = navigation->query();
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(query.getAttachedNavMesh())->getTile(0);
    const float* boundsMin = tile->header->bmin;
    const float* boundsMax = tile->header->bmax;
    dtQueryFilter filter;
    DetourNavigation::ApplyAreaMask(filter, -1);

    std::mt19937 random(20261230u);
    std::uniform_real_distribution<float> across(-14.f, 14.f), height(-4.f, 8.f);
    const float halfWidths[] = {0.3f, 1.f, 2.5f, 8.f, 30.f};
    int found = 0, ties = 0;
    for (int i = 0; i < 3000; ++i) {
        Vector3 p{across(random), height(random), across(random)};
        if (i % 2 == 0) {   // on the voxel grid, over shared vertices and edges
            p.x = static_cast<float>(static_cast<int>(p.x * 10.f)) * 0.1f;
            p.z = static_cast<float>(static_cast<int>(p.z * 10.f)) * 0.1f;
        }
        const float h = halfWidths[static_cast<std::size_t>(i) % std::size(halfWidths)];
        const float extents[3] = {h, h * (i % 3 == 0 ? 0.25f : 1.f), h};
        float point[3];
        DetourSpace::ToDetour(p, point);
        float nearest[3] = {};
        const dtPolyRef ref = navigation->FindNearest(point, extents, filter, nearest);

        // The same box, clipped to the mesh's bounds as the search clips it.
        float center[3], clipped[3];
        bool empty = false;
        for (int k = 0; k < 3; ++k) {
            const float low = std::max(point[k] - extents[k], boundsMin[k]);
            const float high = std::min(point[k] + extents[k], boundsMax[k]);
            empty = empty || !(low <= high);
            center[k] = (low + high) * 0.5f;
            clipped[k] = (high - low) * 0.5f;
        }
        EveryPolygon every(query, point);
        if (!empty) {
            ASSERT_TRUE(dtStatusSucceed(query.queryPolygons(center, clipped, &filter, &every)));
        }
        ASSERT_EQ(ref, every.best) << "point " << i;
        if (ref == 0) continue;
        ++found;
        ASSERT_TRUE(SameBits(nearest, every.nearest)) << "point " << i;
        if (every.tied) ++ties;
    }
    EXPECT_GT(found, 1000);
    EXPECT_GT(ties, 50);   // the order among equals was put to the test
}

}  // namespace
