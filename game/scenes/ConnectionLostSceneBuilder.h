#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// "ConnectionLostScene": a message and a button back to the main screen, uncovered as it starts.
class ConnectionLostSceneBuilder {
public:
    static constexpr const char* kMainMenuButton = "MainMenuButton";

    static void Build(engine::Scene& scene);
};

}  // namespace torvex
