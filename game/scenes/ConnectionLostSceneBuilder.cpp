/*
 * Puts up a fader, an object with a FadingController, and one canvas whose message and button are
 * both offset from the centre of the screen, 60 units above and 60 below. The button leaves the
 * scene through its GoToMainMenuButton.
 */
#include "game/scenes/ConnectionLostSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/FadingController.h"
#include "game/hud/GoToMainMenuButton.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Vector2;

void ConnectionLostSceneBuilder::Build(engine::Scene& scene) {
    SceneWidgets::Fader(scene);
    scene.CreateObject("Uncover").AddComponent<FadingController>();
    auto& canvas = SceneWidgets::RootCanvas(scene, "ConnectionLostCanvas");
    SceneWidgets::Label(canvas, "Message", "Connection to the game service was lost.", Vector2(0.5f, 0.5f),
                        Vector2(0.f, 60.f), Vector2(900.f, 60.f), 34);
    SceneWidgets::Panel(canvas, kMainMenuButton, "MAIN MENU", Vector2(0.5f, 0.5f), Vector2(0.f, -60.f),
                        Vector2(360.f, 80.f), engine::Color(0.2f, 0.35f, 0.55f, 1.f))
        .AddComponent<GoToMainMenuButton>();
}

}  // namespace torvex
