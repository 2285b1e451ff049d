/*
 * Drives one client's match as a chain of awaited routines: connect, reach the lobby, join a room,
 * load its map, wait for players, play and clean up. The steps hand results on through members:
 * mConnectionGivenUp from the connection waits, mLevelName from the join and mStarted from the
 * wait for players. A second routine watches the connection beside the chain, while the menu's
 * quit command is polled inside it. Both early exits stop the driver's routines before they move
 * on to another scene.
 */
#include "game/match/GameManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SceneHelper.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TouchInput.h"
#include "game/hud/GameMenu.h"
#include "game/hud/ScreenFading.h"
#include "game/hud/SpawnView.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelConnector.h"
#include "game/match/Respawning.h"
#include "game/match/RoomJoiner.h"
#include "game/match/RoomTimer.h"
#include "game/match/StatsSync.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

using engine::net::Network;
using engine::Wait;

namespace {
ScreenFading* Fader() { return ScreenFading::Instance->get(); }
}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------------

void GameManager::Awake() {
    QuorelCallbacks::PlayerJoined->Add<&GameManager::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Add<&GameManager::OnPlayerLeft>(this);
    // The connector reports nothing to its caller; its failures reach the hub, and the driver listens
    // there so that its connection waits end when the connector gives up.
    QuorelCallbacks::FailedToConnectToQuorel->Add<&GameManager::OnConnectorFailed>(this);
    QuorelCallbacks::ConnectionFailure->Add<&GameManager::OnConnectorFailed>(this);
    // The third-person weapon configurations, read once before any pawn needs them.
    PawnWeaponModels::InitTPWeapons();
}

void GameManager::Start() { StartRoutine(GameLoop()); }

void GameManager::OnDestroy() {
    QuorelCallbacks::PlayerJoined->Remove<&GameManager::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Remove<&GameManager::OnPlayerLeft>(this);
    QuorelCallbacks::FailedToConnectToQuorel->Remove<&GameManager::OnConnectorFailed>(this);
    QuorelCallbacks::ConnectionFailure->Remove<&GameManager::OnConnectorFailed>(this);
    // A driver destroyed while joining or loading may still hold the deliveries, and its routines
    // can no longer release them.
    HoldRoomDelivery(false);
    *sState = GameState::Initializing;
}

// ---- the spine -----------------------------------------------------------------------------------------

engine::Routine GameManager::GameLoop() {
    *sState = GameState::Initializing;
    co_await StartRoutine(Initializing());

    // A client that arrives already connected, or plays offline, skips the connector and this
    // first wait.
    if (!Network::isConnected()) {
        auto& connectorObject = engine::GameObject::Create("QuorelConnector");
        connectorObject.AddComponent<QuorelConnector>().ConnectToQuorel();
        co_await StartRoutine(WaitingForConnection(false));
        // The awaited routine returns no value, so its outcome is read from the flag it reset at
        // its beginning.
        if (mConnectionGivenUp) {
            OnConnectionLost();
            co_return;
        }
    }

    if (RoomTimer* timer = _roomTimer.get()) timer->SetSingleplayer(Network::offlineMode());
    SetLoadingState(kJoiningLobbyText);
    // Offline play has no lobby to reach; an online client waits a second time, with a fresh time
    // limit.
    if (!Network::offlineMode()) {
        co_await StartRoutine(WaitingForConnection(true));
        if (mConnectionGivenUp) {
            OnConnectionLost();
            co_return;
        }
    }

    // Not awaited, so it runs beside the chain. Started any earlier, its first check could take a
    // connection not yet made for a lost one.
    StartRoutine(ParallelConnectionChecking());

    // Cleared so that an empty value after the join can only mean that this join gave no map name.
    mLevelName.reset();
    SetLoadingState(kSearchingText);
    // Taken before the join begins, so no delivery can slip in ahead of it. Each way out from here
    // to the end of the load releases it again.
    HoldRoomDelivery(true);
    co_await StartRoutine(JoiningRoom());
    if (!mLevelName) {
        HoldRoomDelivery(false);
        OnConnectionLost();
        co_return;
    }

    // A room made by a build with a map this one lacks cannot be played here: leave it as when no room
    // is found, rather than load a scene that does not exist.
    if (!engine::SceneManager::HasBuilder(*mLevelName)) {
        engine::Log::Warning("the room's map \"" + *mLevelName + "\" is not in this build; leaving the room");
        HoldRoomDelivery(false);
        // OnConnectionLost changes the scene without leaving the room, so the room is left first.
        Network::LeaveRoom();
        OnConnectionLost();
        co_return;
    }

    SetLoadingState(kLoadingText);
    co_await StartRoutine(LoadingLevel(*mLevelName));
    HoldRoomDelivery(false);

    SetLoadingState("");
    co_await StartRoutine(Running());

    *sState = GameState::Finished;
    // Reached only when the round ended normally: a quit or a lost connection stops this routine
    // while it waits for Running.
    GameEvents::NotifyMatchFinished();
    co_await StartRoutine(Cleanup());
}

engine::Routine GameManager::Initializing() {
    SetWaitingViewShown(false);
    if (GameMenu* menu = _gameMenu.get()) menu->SetEnabled(false);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    co_return;
}

// The connector gives up after its own limit without a word to its caller, so these waits end on its
// failures, on a connection that fell back to disconnected, or after the same limit.
engine::Routine GameManager::WaitingForConnection(bool lobbyToo) {
    // Both flags are reset for each wait, so a failure noted during the first cannot end the
    // second.
    mConnectionGivenUp = false;
    mConnectorFailed = false;
    const float started = engine::Time::time();
    // The goal is tested before the reasons to give up, so a connection that succeeds just as the
    // limit passes still counts.
    while (lobbyToo ? !Network::insideLobby() : !Network::isConnected()) {
        if (ConnectorGaveUp(started)) {
            mConnectionGivenUp = true;
            co_return;
        }
        co_await Wait::Frame();
    }
}

// Online, one sign is enough: a reported failure, a disconnected state, or more than
// kConnectTimeout since this wait began.
bool GameManager::ConnectorGaveUp(float waitStarted) const {
    if (Network::offlineMode()) return false;
    return mConnectorFailed || Network::state() == engine::net::ClientState::Disconnected ||
           engine::Time::time() - waitStarted > QuorelConnector::kConnectTimeout;
}

engine::Routine GameManager::JoiningRoom() {
    RoomJoiner* joiner = _roomJoiner.get();
    if (!joiner) co_return;
    joiner->JoinRoom();
    while (true) {
        // Resolved again after each pause, as the joiner may be gone by then; mLevelName then
        // stays empty and GameLoop treats the join as failed.
        joiner = _roomJoiner.get();
        if (!joiner) co_return;
        if (joiner->Finished()) {
            mLevelName = joiner->JoinedRoomLevelName();
            co_return;
        }
        co_await Wait::Seconds(kJoinPollInterval);
    }
}

engine::Routine GameManager::LoadingLevel(std::string levelName) {
    if (levelName.empty()) co_return;
    // A scene already loaded is not requested again, and the loop below ends at its first test.
    if (!engine::SceneManager::IsSceneLoaded(levelName)) mLevelLoad = engine::SceneManager::LoadSceneAsync(levelName);
    while (!engine::SceneManager::IsSceneLoaded(levelName)) co_await Wait::Seconds(kLoadPollInterval);
}

// ---- one match -----------------------------------------------------------------------------------------

engine::Routine GameManager::Running() {
    *ScreenFading::TipOn = false;
    if (engine::GameObject* screen = _gameScreen.get()) screen->SetActive(true);
    if (GameMenu* menu = _gameMenu.get()) menu->SetEnabled(true);
    // Records that the screen is already uncovered, so a client that began as master skips the
    // later fade.
    bool fadedOut = false;
    bool wasWaitingForPlayers = false;

    if (!Network::isMasterClient()) {
        *sState = GameState::WaitingForPlayers;
        co_await StartRoutine(WaitingForPlayers());
    } else {
        TouchInput::Show();
        if (ScreenFading* fader = Fader()) fader->FadeOut(kMasterFadeOut);
        fadedOut = true;
        if (Network::offlineMode()) {
            *sState = GameState::WaitingForPlayers;
            co_await StartRoutine(WaitingForPlayers());
        } else {
            // A warm-up pawn for the time the master waits alone. A map without a spawn point for the
            // team gives none: the master then waits without a pawn instead of for one that never comes.
            TeamSpawning* spawning = Spawning();
            const bool pawnComing = spawning && spawning->Spawn();
            // pawnComing is fixed, so once entered the loop ends only by the break: the spawning
            // has gone or the pawn exists.
            while (pawnComing) {
                spawning = Spawning();
                if (!spawning || spawning->IsLocalPlayerSpawned()) break;
                co_await Wait::Frame();
            }
            spawning = Spawning();
            if (spawning && spawning->IsLocalPlayerSpawned())
                if (Respawning* respawning = GetComponent<Respawning>()) respawning->Equip();
            wasWaitingForPlayers = true;
            *sState = GameState::WaitingForPlayers;
            co_await StartRoutine(WaitingForPlayers());
        }
    }

    TouchInput::Hide();
    // Clears a pawn left from the warm-up before the round begins; only a client that began as
    // online master pauses afterwards.
    if (TeamSpawning* spawning = Spawning()) spawning->DestroyLocalPlayer();
    if (wasWaitingForPlayers) co_await Wait::Seconds(kWarmUpRemovalPause);

    *sState = GameState::Running;
    while (!Respawning::CanSpawn()) co_await Wait::Seconds(kSpawnPollInterval);
    while (!SpawnView::IsShowing()) co_await Wait::Frame();
    // Placed after the wait for the spawn view, so the fade uncovers a screen that already shows
    // it.
    if (!fadedOut)
        if (ScreenFading* fader = Fader()) fader->FadeOut(kFadeOut);

    while (true) {
        // Tested before the menu, so a quit chosen in the frame the round ends does not replace
        // the normal ending.
        if (MatchFinished()) {
            StatsSync::MarkLocalPlayer();
            co_return;
        }
        if (QuitOnUserRequest()) co_return;
        co_await Wait::Frame();
    }
}

engine::Routine GameManager::WaitingForPlayers() {
    const float started = engine::Time::time();
    while (true) {
        // One of these is enough: the clock already runs, play is offline, or a second player is
        // listed.
        if (RoomTimer::IsRunning() || Network::offlineMode() || Network::players().size() > 1) {
            SetWaitingViewShown(false);
            TeamSpawning* spawning = Spawning();
            // A living warm-up pawn is left for Running to remove.
            if (spawning && !spawning->IsLocalPlayerAlive()) spawning->DestroyLocalPlayer();
            break;
        }
        if (QuitOnUserRequest()) co_return;
        const engine::GameObject* waitingView = _waitingForPlayersUI.get();
        // With one pass a second, the view appears on the first pass later than 2 s after the wait
        // began, not at that exact moment.
        if (waitingView && !waitingView->activeSelf() && engine::Time::time() - started > kAloneBeforeWaitingView)
            SetWaitingViewShown(true);
        co_await Wait::Seconds(kWaitingPollInterval);
    }
    // A client that becomes master during this wait starts the clock itself.
    while (true) {
        if (RoomTimer::IsRunning()) {
            // The only place that sets mStarted; until then MatchFinished stays false whatever the
            // clock reports.
            mStarted = true;
            co_return;
        }
        // The attempt is repeated each frame until IsRunning confirms it, so one that does not
        // take effect is simply made again.
        if (Network::isMasterClient())
            if (RoomTimer* timer = _roomTimer.get()) timer->TryStart();
        co_await Wait::Frame();
    }
}

// Shared by the normal ending and the user's quit. It does not leave the room; on a quit,
// GoToMainScene follows and does that.
engine::Routine GameManager::Cleanup() {
    if (GameMenu* menu = _gameMenu.get()) menu->SetEnabled(false);
    if (TeamSpawning* spawning = Spawning()) spawning->DestroyLocalPlayer();
    if (engine::GameObject* screen = _gameScreen.get()) screen->SetActive(false);
    TouchInput::Hide();
    co_return;
}

bool GameManager::MatchFinished() const {
    const RoomTimer* timer = _roomTimer.get();
    // Once started, a remaining time of 1 keeps the round going and 0 or less ends it; without a
    // timer the round never counts as finished.
    return Network::isConnected() && mStarted && timer && timer->TimeToRoundEnd() <= 0;
}

// ---- the exits -----------------------------------------------------------------------------------------

engine::Routine GameManager::ParallelConnectionChecking() {
    while (true) {
        // Once a check sees the round finished the watch ends, and a later disconnect no longer
        // leads to the connection failure scene.
        if (MatchFinished()) co_return;
        if (!mQuitByUser && !Network::isConnected()) {
            OnConnectionLost();
            co_return;
        }
        co_await Wait::Seconds(kConnectionCheckInterval);
    }
}

void GameManager::OnConnectionLost() {
    if (Network::offlineMode()) return;
    *ScreenFading::TipOn = false;
    if (ScreenFading* fader = Fader()) fader->FadeOut(0.f);
    StopAllRoutines();
    // The stopped GameLoop can no longer reach its own release.
    HoldRoomDelivery(false);
    SceneHelper::LoadConnectionFailureScene();
}

bool GameManager::QuitOnUserRequest() {
    GameMenu* menu = _gameMenu.get();
    if (!menu || menu->PopGameCommand() != GameMenu::GameCommand::QuitGame) return false;
    StopAllRoutines();
    // Started after the stop, or it would be stopped along with the others.
    StartRoutine(QuitGame());
    return true;
}

engine::Routine GameManager::QuitGame() {
    mQuitByUser = true;
    co_await StartRoutine(Cleanup());
    GoToMainScene();
}

void GameManager::GoToMainScene() {
    // Leaving waits in game time, which would stand still at a time scale of 0, so the scale is
    // restored first.
    engine::Time::SetTimeScale(1.f);
    if (GameManager* driver = engine::Object::FindObjectOfType<GameManager>())
        driver->StartRoutine(driver->Leaving());
    else
        DoLoadScene();
}

engine::Routine GameManager::Leaving() {
    *ScreenFading::TipOn = false;
    // The 1 s fade fits inside the 2 s wait, so the next scene loads behind the cover.
    if (ScreenFading* fader = Fader()) fader->FadeIn(kLeaveFadeIn);
    Network::LeaveRoom();
    co_await Wait::Seconds(kLeaveWait);
    DoLoadScene();
}

void GameManager::DoLoadScene() { engine::SceneManager::LoadScene(SceneNames::kShopScene); }

// ---- hub handlers and helpers --------------------------------------------------------------------------

void GameManager::OnPlayerJoined(const engine::net::Player& player) {
    if (player.id != Network::localPlayerId() && Network::players().size() > 1) SetWaitingViewShown(false);
}

void GameManager::OnPlayerLeft(const engine::net::Player& player) {
    // One of three players leaving changes nothing; the view returns only when a single player is
    // still listed.
    if (player.id != Network::localPlayerId() && Network::players().size() == 1) SetWaitingViewShown(true);
}

void GameManager::SetWaitingViewShown(bool shown) {
    if (engine::GameObject* view = _waitingForPlayersUI.get()) view->SetActive(shown);
}

void GameManager::SetLoadingState(std::string text) {
    if (_gameLoadingState) _gameLoadingState->SetValue(std::move(text));
}

void GameManager::HoldRoomDelivery(bool hold) {
    // A repeated value does nothing, so an exit can release the hold without knowing whether it
    // was taken.
    if (hold == mHoldingDelivery) return;
    Network::HoldRoomDelivery(hold);
    mHoldingDelivery = hold;
}

TeamSpawning* GameManager::Spawning() { return TeamSpawning::Instance(); }

}  // namespace torvex
