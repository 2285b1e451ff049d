#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// "ShopScene", the main screen: the fader, the service hub with the background connector, the daily
// version check, the main screen's manager with its scene loader, and the command canvas with the
// battle button and the three training buttons, the nickname field, the career panel with its rate
// button, the share and store buttons and the settings button with its panel.
class ShopSceneBuilder {
public:
    // Object names the flow's tests and the headless runner press.
    static constexpr const char* kBattleButton = "BattleButton";
    static constexpr const char* kTrainingEasyButton = "TrainingEasyButton";
    static constexpr const char* kTrainingNormalButton = "TrainingNormalButton";
    static constexpr const char* kTrainingHardButton = "TrainingHardButton";
    static constexpr const char* kNickNameInput = "NickNameInput";
    static constexpr const char* kNickNameHint = "TapToChangeNickText";
    static constexpr const char* kSettingsButton = "SettingsButton";
    static constexpr const char* kShareButton = "ShareButton";
    static constexpr const char* kStoreButton = "PlayStoreButton";
    static constexpr const char* kRateButton = "RateButton";
    static constexpr const char* kStatsPanel = "StatsPanel";
    static constexpr const char* kKillsText = "KillsText";
    static constexpr const char* kDeathsText = "DeathsText";
    static constexpr const char* kKdRatioText = "KdRatioText";
    static constexpr const char* kFinishedMatchesText = "FinishedMatchesText";
    static constexpr const char* kCoinText = "CoinText";

    // Finished matches before the career panel offers the rate button.
    static constexpr int kMinFinishedMatchesToRate = 3;

    static void Build(engine::Scene& scene);
};

}  // namespace torvex
