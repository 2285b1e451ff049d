#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace torvex {

// Adds the local player's first-person weapon view to a match scene: the scene's WeaponState, the
// "throwAnim" object holding the shared grenade-throw clip, and under the main camera the holder of
// every view model (shared audio source, WeaponSwitching, Bobbing) with one model per file of
// assets/FirstPersonModels/. The models are active when the build ends, so each wakes, works out its
// durations and hides itself before a weapon is drawn or rated.
class FirstPersonViewBuilder {
public:
    static constexpr float kThrowAnimLength = 0.6f;   // seconds; the whole throw takes twice this
    static constexpr float kBobbingAmount = 0.02f;    // local units
    static constexpr float kBobbingSpeedCoef = 2.f;   // radians per second per unit per second

    static void Build(engine::Scene& scene, engine::GameObject& mainCamera);
};

}  // namespace torvex
