#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

class LevelLoader;
class QuorelConnector;
class VersionManager;

// The main screen, where every match begins. It keeps the screen covered while the daily version
// check runs, then shows its commands, uncovers the screen and connects in the background. A command
// covers the screen, switches the service online (a battle) or offline (training against bots of a
// difficulty), makes sure a connection exists and loads "MainScene"; with no connection within 10 s of
// real time it loads "ConnectionLostScene" instead.
//
// Commands arrive in one slot from the command buttons (a later press replaces one not yet taken) and
// are taken once per frame by the main screen's routine, which does not poll while a launch runs.
class MainScreenManager final : public engine::Behaviour {
public:
    enum class Command : std::int32_t { None = 0, Battle = 3, TrainingEasy = 5, TrainingNormal = 6, TrainingHard = 7 };

    static constexpr float kShowDelay = 1.f;            // seconds of game time before uncovering
    static constexpr float kUncoverSeconds = 1.f;
    static constexpr float kLaunchCoverSeconds = 2.f;   // the cover and the wait under it run together
    static constexpr float kConnectionWait = 10.f;      // seconds of real time

    engine::Handle<engine::GameObject> _mainCanvas;
    engine::Handle<LevelLoader> _levelLoader;
    engine::Handle<QuorelConnector> _quorelConnector;
    bool _debugSimulateConnectionFailure = false;   // every launch fails as if no connection came
    // The daily version check beside the screen; it must start before this manager (earlier in the
    // scene), so that its Running flag is up when the screen's flow first looks.
    engine::Handle<VersionManager> versionManager;

    void ProcessCommand(Command command) { mCurrentCommand = command; }
    Command PopCommand();

    engine::Routine ShowingMainMenu();
    // Ignored (ends at once) while another launch runs. A value other than the four launch commands is
    // logged as an out-of-range "command" and ends the launch.
    engine::Routine JoinBattleCoroutine(Command command);

    bool BattleJoined() const { return mBattleJoined; }
    bool Launching() const { return mLaunching; }
    // Launches that were ignored because one was running.
    int IgnoredLaunches() const { return mIgnoredLaunches; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static bool IsLaunchCommand(Command command);

    bool mBattleJoined = false;
    bool mLaunching = false;
    int mIgnoredLaunches = 0;
    Command mCurrentCommand = Command::None;
};

}  // namespace torvex
