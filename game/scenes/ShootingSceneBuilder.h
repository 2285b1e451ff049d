#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace torvex {

// The shooting side of the match: the pawn body's shooting component with its shared variables, the
// grenade template, and the match scene's objects that shooting works with (the first-person camera
// and the crosshair probe on the main camera, the on-screen weapon buttons, the bullet holes).
struct ShootingSceneBuilder {
    // Registers the grenade template; before the first engine starts.
    static void Register();
    // The object of the touch control that holds `buttonName`, among the controls the match carries in.
    static engine::GameObject* FindTouchButton(std::string_view buttonName);
    // Adds the pawn's shooting and the audio source of its dry click to a body being built.
    static void AddPawnShooting(engine::GameObject& body);
    // Adds the match scene's shooting objects, the camera's among them.
    static void Build(engine::Scene& scene, engine::GameObject& mainCamera);
};

}  // namespace torvex
