#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// A map's name labels and enemy radar: a canvas under the match's HUD with the label system, its label
// template (a name over a small marker, anchored so that a label's position is the point it hangs
// over) and the radar icon, whose fill drains as the radar runs out.
struct LabelsBuilder {
    static constexpr const char* kCanvas = "LabelsCanvas";
    static constexpr const char* kLabels = "NameLabels";
    static constexpr const char* kLabelTemplate = "NameLabel";
    static constexpr const char* kRadar = "EnemyRadar";
    static constexpr const char* kRadarIcon = "RadarIcon";
    static constexpr int kSortingOrder = 4;   // under the combat widgets and the match's views

    // After the main camera, so that the label system finds it when it wakes.
    static void Build(engine::Scene& scene);
};

}  // namespace torvex
