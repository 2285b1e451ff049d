#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "game/foundation/StringVariable.h"

namespace torvex {

class GameMenu;
class RoomJoiner;
class RoomTimer;
class TeamSpawning;

// The match driver. One routine, GameLoop, takes the client from the connection through matchmaking,
// the map load, the wait for players and the round to the end of the match; two exits leave early (the
// user's quit and the loss of the connection), and GoToMainScene leads back to the main screen.
//
// It lives in "MainScene" on a carried object, so its routines keep running across the map load and it
// dies with the map. It has no per-frame step: routines and two hub handlers do all the work. Every
// routine that another one waits for runs on the driver itself, so stopping all of its routines ends
// the whole flow at once.
//
// From the join until the map is the active scene the room's deliveries are held, so that a client who
// joins a running room gets its pawns only once the map that shows them exists.
class GameManager final : public engine::Behaviour {
public:
    enum class GameState : std::int32_t { Initializing = 0, WaitingForPlayers = 1, Running = 2, Finished = 3 };

    static constexpr float kJoinPollInterval = 1.f;        // seconds of game time
    static constexpr float kLoadPollInterval = 0.5f;
    static constexpr float kConnectionCheckInterval = 1.f;
    static constexpr float kWaitingPollInterval = 1.f;
    static constexpr float kAloneBeforeWaitingView = 2.f;
    static constexpr float kSpawnPollInterval = 0.5f;
    static constexpr float kWarmUpRemovalPause = 0.5f;
    static constexpr float kMasterFadeOut = 0.1f;
    static constexpr float kFadeOut = 2.f;
    static constexpr float kLeaveFadeIn = 1.f;
    static constexpr float kLeaveWait = 2.f;

    // The loading status line, in the order the match passes them.
    static constexpr const char* kJoiningLobbyText = "joining a lobby...";
    static constexpr const char* kSearchingText = "searching for a match...";
    static constexpr const char* kLoadingText = "loading...";

    engine::Handle<RoomJoiner> _roomJoiner;
    engine::Handle<engine::GameObject> _gameScreen;           // shown while the round runs
    engine::Handle<RoomTimer> _roomTimer;
    engine::Handle<GameMenu> _gameMenu;                       // enabled only while the round runs
    engine::Handle<engine::GameObject> _waitingForPlayersUI;
    engine::AssetRef<StringVariable> _gameLoadingState;
    // The team choice belongs to the map scene (it has a fixed view id there); the driver finds it
    // through TeamSpawning::Instance() once the map is loaded.

    static GameState State() { return *sState; }
    // Connected (offline counts), the round was seen running, and no whole second is left. Never while
    // disconnected, so a loss in the last second still leads to the connection-lost scene.
    bool MatchFinished() const;

    // Ends an offline pause, then leaves through the loaded driver (cover, leave the room, wait, load
    // "ShopScene"), or loads "ShopScene" at once when there is none.
    static void GoToMainScene();
    static void DoLoadScene();

    void OnPlayerJoined(const engine::net::Player& player);
    void OnPlayerLeft(const engine::net::Player& player);
    // Takes the menu's pending command; on a quit stops every routine of the driver and runs QuitGame.
    // True when it did, so the calling routine ends at once.
    bool QuitOnUserRequest();
    // Online only: uncovers the screen, stops every routine and goes to "ConnectionLostScene".
    void OnConnectionLost();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine GameLoop();
    engine::Routine Initializing();
    engine::Routine WaitingForConnection(bool lobbyToo);
    engine::Routine JoiningRoom();
    engine::Routine LoadingLevel(std::string levelName);
    engine::Routine Running();
    engine::Routine WaitingForPlayers();
    engine::Routine Cleanup();
    engine::Routine QuitGame();
    engine::Routine ParallelConnectionChecking();
    engine::Routine Leaving();

    void SetLoadingState(std::string text);
    void HoldRoomDelivery(bool hold);
    void SetWaitingViewShown(bool shown);
    bool ConnectorGaveUp(float waitStarted) const;
    void OnConnectorFailed() { mConnectorFailed = true; }
    static TeamSpawning* Spawning();

    bool mStarted = false;
    bool mQuitByUser = false;
    bool mHoldingDelivery = false;
    bool mConnectorFailed = false;
    bool mConnectionGivenUp = false;   // a wait for the connection or the lobby ended without it
    std::optional<std::string> mLevelName;
    std::optional<engine::AsyncOperation> mLevelLoad;

    static inline engine::PerClient<GameState> sState{GameState::Initializing};
};

}  // namespace torvex
