#include "game/scenes/LevelLimitsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/match/LevelLimits.h"
#include "game/scenes/MapData.h"

namespace torvex {
namespace {

constexpr float kGap = 0.1f;         // metres below the lowest piece
constexpr float kThickness = 0.1f;

// Axis-aligned, ignoring each piece's turn: the limits are a guide for whoever lays out the map.
void Grow(engine::Vector3& min, engine::Vector3& max, bool& any, const engine::Vector3& centre, const engine::Vector3& size) {
    const engine::Vector3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    min = any ? engine::Vector3::Min(min, lo) : lo;
    max = any ? engine::Vector3::Max(max, hi) : hi;
    any = true;
}

}  // namespace

void LevelLimitsBuilder::Build(engine::Scene& scene, const MapData& map) {
    engine::Vector3 min, max;
    bool any = false;
    for (const auto& box : map.boxes) Grow(min, max, any, box.position, box.size);
    for (const auto& ramp : map.ramps)
        Grow(min, max, any, ramp.position + engine::Vector3(0.f, ramp.size.y * 0.5f, 0.f), ramp.size);
    if (!any) return;
    // A thin slab under everything, spanning the map's x and z: it carries the limits without standing
    // in anyone's way. A volume around the map would be a trigger that every pawn stands in, which
    // the pickups' triggers (and every other trigger check) would have to tell apart.
    const engine::Vector3 centre((min.x + max.x) * 0.5f, min.y - kGap - kThickness * 0.5f, (min.z + max.z) * 0.5f);
    auto& go = scene.CreateObject(kObjectName);
    go.SetLayer(engine::Physics::IgnoreRaycastLayer);
    go.transform().SetPosition(centre);
    go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(max.x - min.x, kThickness, max.z - min.z));
    go.AddComponent<LevelLimits>();
}

}  // namespace torvex
