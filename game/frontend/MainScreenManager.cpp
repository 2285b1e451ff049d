/*
 * Runs the main menu as one routine: cover the screen, wait for the version check, show the
 * canvas, connect, then poll a single command slot every frame. A launch command starts a nested
 * routine that picks online or offline mode, waits for a connection and loads either the battle
 * scene or the failure scene. The two routines share mBattleJoined, which tells the polling loop
 * whether to end or go on, and mLaunching, which keeps launches from overlapping.
 */
#include "game/frontend/MainScreenManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/bots/Bot.h"
#include "game/foundation/LevelLoader.h"
#include "game/foundation/SceneHelper.h"
#include "game/foundation/SceneNames.h"
#include "game/hud/ScreenFading.h"
#include "game/match/QuorelConnector.h"
#include "game/match/VersionManager.h"

namespace torvex {

using engine::Wait;
using engine::net::ClientState;
using engine::net::Network;

namespace {
ScreenFading* Fader() { return ScreenFading::Instance->get(); }
}  // namespace

// Reading empties the slot, so one press starts at most one launch.
MainScreenManager::Command MainScreenManager::PopCommand() { return std::exchange(mCurrentCommand, Command::None); }

bool MainScreenManager::IsLaunchCommand(Command command) {
    return command == Command::Battle || command == Command::TrainingEasy || command == Command::TrainingNormal ||
           command == Command::TrainingHard;
}

void MainScreenManager::OnEnable() {
    if (engine::GameObject* canvas = _mainCanvas.get()) canvas->SetActive(false);
    // A command left from before the screen was enabled must not start a battle.
    mCurrentCommand = Command::None;
}

void MainScreenManager::Start() { StartRoutine(ShowingMainMenu()); }

void MainScreenManager::OnDisable() {
    StopAllRoutines();
    // A launch stopped midway never reaches its own reset of this flag, and a set flag makes
    // JoinBattleCoroutine ignore every later launch.
    mLaunching = false;
}

engine::Routine MainScreenManager::ShowingMainMenu() {
    if (ScreenFading* fader = Fader()) fader->FadeIn(0.f);
    while (VersionManager::Running()) co_await Wait::Frame();
    if (engine::GameObject* canvas = _mainCanvas.get()) canvas->SetActive(true);
    co_await Wait::Seconds(kShowDelay);
    if (ScreenFading* fader = Fader()) fader->FadeOut(kUncoverSeconds);
    if (QuorelConnector* connector = _quorelConnector.get()) connector->ConnectToQuorel();

    while (true) {
        const Command command = PopCommand();
        if (IsLaunchCommand(command)) {
            // Polling pauses until the launch has ended. After a failed one mBattleJoined is false
            // and the loop goes on taking commands.
            co_await StartRoutine(JoinBattleCoroutine(command));
            if (mBattleJoined) co_return;
        }
        co_await Wait::Frame();
    }
}

engine::Routine MainScreenManager::JoinBattleCoroutine(Command command) {
    if (mLaunching) {
        ++mIgnoredLaunches;
        co_return;
    }
    mLaunching = true;
    // Cleared before any wait, so that the polling loop cannot read the success of an earlier
    // launch.
    mBattleJoined = false;
    const bool singlePlayer = command != Command::Battle;
    switch (command) {
        case Command::Battle: break;
        case Command::TrainingEasy: *Bot::Difficulty = Bot::GameDifficulty::Easy; break;
        case Command::TrainingNormal: *Bot::Difficulty = Bot::GameDifficulty::Normal; break;
        case Command::TrainingHard: *Bot::Difficulty = Bot::GameDifficulty::Hard; break;
        // The polling loop filters with IsLaunchCommand, so only a launch command missing from
        // this switch would get here. The flag is cleared because the early return skips the reset
        // at the end.
        default:
            engine::Log::Error("MainScreenManager: argument \"command\" out of range: " +
                               std::to_string(static_cast<std::int32_t>(command)));
            mLaunching = false;
            co_return;
    }

    *ScreenFading::TipOn = true;
    if (ScreenFading* fader = Fader()) fader->FadeIn(kLaunchCoverSeconds);
    // Waits as long as the fade takes, so the disconnect and scene change happen behind a covered
    // screen.
    co_await Wait::Seconds(kLaunchCoverSeconds);

    // The old connection is dropped before the mode changes. Battle after a training match finds
    // offline mode on, disconnects, switches it off and then connects again below; a battle
    // already online keeps its connection.
    if (singlePlayer || Network::offlineMode()) Network::Disconnect();
    Network::SetOfflineMode(singlePlayer);
    const ClientState state = Network::state();
    // Connects only when no connection exists or the last one is closing; in other states the
    // attempt under way is left to finish.
    if (!Network::offlineMode() && (state == ClientState::Disconnected || state == ClientState::Disconnecting))
        if (QuorelConnector* connector = _quorelConnector.get()) connector->ConnectToQuorel();

    // Real time keeps the limit independent of the game's time scale.
    const float started = engine::Time::realtimeSinceStartup();
    while (!Network::isConnected() && engine::Time::realtimeSinceStartup() - started < kConnectionWait)
        co_await Wait::Frame();

    if (_debugSimulateConnectionFailure) Network::Disconnect();
    // Checks the connection itself, not how the wait ended, so the simulated failure above takes
    // the same path as a timeout.
    if (Network::isConnected()) {
        mBattleJoined = true;
        if (LevelLoader* loader = _levelLoader.get()) loader->LoadScene(std::string(SceneNames::kMainScene));
    } else {
        SceneHelper::LoadConnectionFailureScene();
    }
    mLaunching = false;
}

}  // namespace torvex
