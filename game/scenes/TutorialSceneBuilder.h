#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// "Tutorial": a lit yard with the local player's pawn (a body of the pawn template, no network object),
// three targets ahead of it, the touch controls, the first-person view, the shooting and combat objects
// of a match, a line of instructions and a MAIN MENU button; Tutorial opens the controls step by step.
struct TutorialSceneBuilder {
    static constexpr const char* kSceneName = "Tutorial";
    static constexpr const char* kFirstTarget = "FirstTarget";
    static constexpr const char* kMainMenuButton = "TutorialMainMenuButton";
    static constexpr int kTargetHealth = 100;
    // Scene data of the steps: a translucent tint, so the highlighted area still shows the view.
    static constexpr float kHighlightAlpha = 0.25f;

    static void Build(engine::Scene& scene);
    // Registers the scene; before the first engine starts. Calling it again changes nothing.
    static void Register();
};

}  // namespace torvex
