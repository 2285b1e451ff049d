#pragma once

namespace engine {
class Scene;
}

namespace torvex {

class MapData;

// The map's "LevelLimits": a thin slab just under all of its boxes and ramps and as wide and deep as
// they reach together, on "Ignore Raycast" so that no ray or probe ever finds it.
struct LevelLimitsBuilder {
    static constexpr const char* kObjectName = "LevelLimits";

    static void Build(engine::Scene& scene, const MapData& map);
};

}  // namespace torvex
