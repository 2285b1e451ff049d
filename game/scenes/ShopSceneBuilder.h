#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// "ShopScene", the main screen: the fader, the service hub with the background connector, the daily
// version check, the main screen's manager with its scene loader, and the command canvas with the
// battle button and the three training buttons.
class ShopSceneBuilder {
public:
    // Object names the flow's tests and the headless runner press.
    static constexpr const char* kBattleButton = "BattleButton";
    static constexpr const char* kTrainingEasyButton = "TrainingEasyButton";
    static constexpr const char* kTrainingNormalButton = "TrainingNormalButton";
    static constexpr const char* kTrainingHardButton = "TrainingHardButton";

    static void Build(engine::Scene& scene);
};

}  // namespace torvex
