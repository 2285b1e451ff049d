#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace torvex {

class PawnEvents;

// The fighting side of a match scene beyond the shots: the grenade, explosion, rocket and pooled sound
// templates, the explosion receiver of the pawn body, the scene's explosion pool, combat sound and
// rocket launcher, and the combat widgets on their own canvas.
struct CombatSceneBuilder {
    static constexpr int kRocketShootingViewId = 12;
    static constexpr float kReceiverHeight = 0.9f;    // the body's explosion receiver sits at its chest
    static constexpr float kReceiverRadius = 0.4f;
    static constexpr int kHitLabels = 4;
    static constexpr int kHitMarks = 3;

    // Before the first engine starts.
    static void Register();
    static void AddExplosionHitReceiver(engine::GameObject& body);
    // The map scene's combat objects; hands the hit labels and the reload fill to the pawn hub.
    static void Build(engine::Scene& scene, PawnEvents& events);
};

}  // namespace torvex
