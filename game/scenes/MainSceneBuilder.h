#pragma once

namespace engine {
class Scene;
}

namespace torvex {

// "MainScene", the match scene. Its carried roots survive the map load and join the map scene:
// "GameManager" (the service hub, the match driver, matchmaking, the round clock and room lock, the
// respawn cycle), "MatchCanvas" (loading line, in-match screen and menu, waiting, spawn, death and
// results views) and "TouchControls" (the touch-controls canvas below a carried root).
//
// The scene holds no NetEventDispatcher: the map's "Match" object has the one event router of the
// match, next to the pawn hub it serves, so once the carried objects arrive there is exactly one.
class MainSceneBuilder {
public:
    // The round clock's fixed view id ("RpcDebugHalt" is addressed to it); the map's team choice has 10.
    static constexpr int kRoomTimerViewId = 11;

    // Object names the flow's tests and the headless runner look for.
    static constexpr const char* kGameScreen = "GameScreen";
    static constexpr const char* kWaitingForPlayers = "WaitingForPlayers";
    static constexpr const char* kSpawnButton = "SpawnButton";
    static constexpr const char* kMenuButton = "MenuButton";
    static constexpr const char* kSettingsButton = "SettingsButton";
    static constexpr const char* kResults = "Results";
    static constexpr const char* kOutcomeText = "Outcome";
    static constexpr const char* kMainMenuButton = "MainMenuButton";
    static constexpr const char* kTouchControls = "TouchControls";   // the carried root
    static constexpr const char* kTouchCanvas = "TouchCanvas";       // the canvas below it, shown and hidden
    static constexpr const char* kLoadingStatePath = "SharedData/GameLoadingState";

    static void Build(engine::Scene& scene);
};

}  // namespace torvex
