#pragma once
#include <set>
#include <string>
#include <vector>

namespace torvex {

// One match played from the main screen the way a player's finger would play it: it presses the main
// screen's command, the spawn button whenever the spawn view shows, then the extra buttons it was given
// (each once, in order, as each shows), and the results' main-menu button once the round is over. It
// only touches what is on screen, so it runs the real scenes, headless or in the window.
//
// It reports what a player would see: every scene, online the room and the players in it and each
// other player's pawn once it shows, and at the end the outcome, both team scores and the local
// player's kills and deaths.
class ScriptedMatch {
public:
    struct Plan {
        std::string command;                 // the main screen's button to press
        std::vector<std::string> presses;    // pressed after the first spawn
        bool online = false;
        int frameBudget = 0;
        // With a screenshot: the frames after the last scripted press (the spawn, without presses) at
        // which it is taken; the match ends there.
        int screenshotAfterFrames = -1;
    };
    enum class Step { Continue, Screenshot, Succeeded, Failed };

    explicit ScriptedMatch(Plan plan);

    // After each frame's step, with the engine current.
    Step AfterFrame();

private:
    bool Fail(const std::string& why);
    void NoteRoom();
    void NoteRemotePawns();
    void PressScripted();
    void PrintResults();

    Plan mPlan;
    int mFrame = 0;
    std::string mScene;
    bool mCommanded = false;
    bool mInMatch = false;
    bool mSpawnPressed = false;
    bool mSpawnPressedOnce = false;
    bool mSpawned = false;
    bool mOutcomeShown = false;
    std::size_t mNextPress = 0;
    int mLastPressFrame = -1;
    std::string mRoomName;
    std::string mPlayers;
    std::set<int> mSeenPawns;
};

}  // namespace torvex
