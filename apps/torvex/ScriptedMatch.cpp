/*
 * Plays one match by tapping what is on screen through the UI's touch input, and prints to stdout
 * what it observes. AfterFrame is a state machine called once per frame: it follows scene changes
 * and the frame budget first, then taps the command, the spawn button, the scripted objects and
 * the main-menu button, and its result tells the caller whether to go on, take a screenshot or
 * stop. Objects are looked up by name for every tap, so no pointer to one outlives a scene change.
 * The note methods compare the network state with what was last printed, so a line appears only
 * when something changed.
 */
#include "apps/torvex/ScriptedMatch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnController.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/Team.h"
#include "game/frontend/Money.h"
#include "game/hud/SpawnView.h"
#include "game/match/TeamScore.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/MatchHudBuilder.h"

namespace torvex {
namespace {

namespace net = engine::net;

// Null stands both for an object that does not exist and for one that is inactive, so callers need
// a single check.
engine::GameObject* Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

// Touches the centre of a shown object's rectangle with pointer 0 and lifts, as a finger would; false
// when it is not on screen.
bool Press(const std::string& name) {
    engine::GameObject* go = Shown(name);
    auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return false;
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 40) and (300, 100) give
    // (200, 70).
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    engine::ui::Input::PointerDown(0, centre);
    engine::ui::Input::PointerUp(0, centre);
    // True means the tap was sent, not that the object got it: whatever covers the object can
    // still take it.
    return true;
}

// A property that is not set, or does not hold an integer, counts as 0.
long long LocalPlayerCount(const char* key) {
    const net::Player local = net::Network::localPlayer();
    auto it = local.customProperties.find(key);
    const auto value = it == local.customProperties.end() ? std::nullopt : it->second.AsInteger();
    return value.value_or(0);
}

// A controller alone is not enough: its view must belong to this player and its pawn must exist.
bool HasLocalPawn() {
    const auto pawns = engine::Object::FindObjectsOfType<PawnController>();
    return std::any_of(pawns.begin(), pawns.end(), [](PawnController* pawn) {
        auto* view = pawn->GetComponent<net::NetworkView>();
        return view && view->isMine() && pawn->Pawn();
    });
}

bool IsMainScreen(const std::string& scene) { return scene == SceneNames::kShopScene; }

}  // namespace

ScriptedMatch::ScriptedMatch(Plan plan) : mPlan(std::move(plan)) {}

bool ScriptedMatch::Fail(const std::string& why) {
    std::fprintf(stderr, "torvex: %s\n", why.c_str());
    return false;
}

// Scene changes are handled before the budget, so with a budget of 100 a return to the main screen
// first seen in frame 101 still succeeds.
ScriptedMatch::Step ScriptedMatch::AfterFrame() {
    ++mFrame;
    const std::string now = engine::SceneManager::GetActiveScene().name();
    if (now != mScene) {
        mScene = now;
        std::printf("scene %s\n", mScene.c_str());
        // Stays set from the first scene that is neither of these two. Without it, the main screen
        // seen at launch would already count as the return from the match.
        if (!IsMainScreen(mScene) && mScene != SceneNames::kMainScene) mInMatch = true;
        if (IsMainScreen(mScene) && mInMatch) {
            std::printf("back on the main screen after %.2f s\n", engine::Time::time());
            return Step::Succeeded;
        }
        if (mScene == SceneNames::kConnectionLostScene) {
            Fail("the match ended in \"" + mScene + "\"");
            return Step::Failed;
        }
    }
    if (mFrame > mPlan.frameBudget) {
        Fail("the match did not return to the main screen in " + std::to_string(mPlan.frameBudget) + " frames");
        return Step::Failed;
    }

    // Touched every frame until the launch leaves the main screen: the commands show only once the
    // version check is over, and the cover takes touches until the screen is uncovered.
    if (!mInMatch && IsMainScreen(mScene) && Press(mPlan.command) && !mCommanded) {
        // Only the message is limited to once. Press stands before !mCommanded in the condition,
        // so the tap itself is repeated.
        mCommanded = true;
        std::printf("pressed %s\n", mPlan.command.c_str());
    }
    if (mPlan.online) {
        NoteRoom();
        NoteRemotePawns();
    }

    // Pressed every frame while the view shows (the cover may still take the first touches).
    const bool pressing = Press(MainSceneBuilder::kSpawnButton);
    // mSpawnPressed still holds the previous frame's state here, so the line is printed once per
    // appearance of the button, again after each death that brings it back.
    if (pressing && !mSpawnPressed) std::printf("pressed %s\n", MainSceneBuilder::kSpawnButton);
    mSpawnPressed = pressing;
    mSpawnPressedOnce = mSpawnPressedOnce || pressing;
    // The spawn button's life, not the online master's warm-up pawn.
    if (!mSpawned && mSpawnPressedOnce && !pressing && !SpawnView::IsShowing() && HasLocalPawn()) {
        // Reached once. The press frame is set here so that a screenshot without scripted presses
        // counts from the spawn.
        mSpawned = true;
        mLastPressFrame = mFrame;
        std::printf("spawned\n");
    }
    if (mSpawned) PressScripted();

    // With a delay of 30 and the last press in frame 450, the screenshot comes in frame 480. A
    // delay of 0 takes it in the frame of the press, and -1 turns it off.
    if (mPlan.screenshotAfterFrames >= 0 && mSpawned && mNextPress == mPlan.presses.size() &&
        mFrame - mLastPressFrame >= mPlan.screenshotAfterFrames)
        return Step::Screenshot;

    // Runs once, and the results are read before the menu button is tapped, while their texts are
    // still shown. The run goes on until the scene check above sees the main screen.
    if (!mOutcomeShown) {
        if (engine::GameObject* outcome = Shown(MainSceneBuilder::kOutcomeText)) {
            mOutcomeShown = true;
            std::printf("outcome %s\n", outcome->GetComponent<engine::ui::Text>()->text.c_str());
            PrintResults();
            Press(MainSceneBuilder::kMainMenuButton);
        }
    }
    return Step::Continue;
}

// At most one press per frame. A name that is not shown yet keeps its place, so later names wait
// behind it.
void ScriptedMatch::PressScripted() {
    if (mNextPress >= mPlan.presses.size()) return;
    const std::string& name = mPlan.presses[mNextPress];
    if (!Press(name)) return;
    std::printf("pressed %s\n", name.c_str());
    ++mNextPress;
    mLastPressFrame = mFrame;
}

void ScriptedMatch::PrintResults() {
    std::printf("score Alpha %d Beta %d\n", TeamScore::GetTeamScore(Team::Alpha), TeamScore::GetTeamScore(Team::Beta));
    std::printf("kills %lld deaths %lld\n", LocalPlayerCount("k"), LocalPlayerCount("d"));
    // As the results show them, and the wallet they were paid into.
    auto shownText = [](const char* name) -> std::string {
        engine::GameObject* go = Shown(name);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : std::string("?");
    };
    const auto wallet = engine::Resources::Load<Money>(Money::kResourcePath);
    std::printf("rank %s coins earned %s wallet %d\n", shownText(MatchHudBuilder::kRankText).c_str(),
                shownText(MatchHudBuilder::kMoneyEarnedText).c_str(), wallet->Value());
}

// Leaving a room clears the remembered name without printing, so joining the same room again is
// reported again.
void ScriptedMatch::NoteRoom() {
    const net::Room* room = net::Network::room();
    const std::string name = room ? room->name : std::string();
    if (name != mRoomName) {
        mRoomName = name;
        if (!name.empty()) std::printf("room %s\n", name.c_str());
    }
    if (!room) return;
    std::vector<std::string> nicknames;
    for (const net::Player& player : net::Network::players()) nicknames.push_back(player.nickname);
    // Sorted so that the same players listed in another order do not count as a change.
    std::sort(nicknames.begin(), nicknames.end());
    std::string players;
    for (const std::string& nickname : nicknames) players += (players.empty() ? "" : ", ") + nickname;
    if (players != mPlayers) {
        mPlayers = players;
        std::printf("players %s\n", players.c_str());
    }
}

void ScriptedMatch::NoteRemotePawns() {
    for (PawnController* pawn : engine::Object::FindObjectsOfType<PawnController>()) {
        auto* view = pawn->GetComponent<net::NetworkView>();
        // The insert comes last on purpose: a view whose pawn does not exist yet is not recorded,
        // and is looked at again next frame.
        if (!view || view->isMine() || !pawn->Pawn() || !mSeenPawns.insert(view->viewId()).second) continue;
        const auto owner = net::Network::FindPlayer(view->ownerId());
        std::printf("sees the pawn of %s\n", owner ? owner->nickname.c_str() : "a player who left");
    }
}

}  // namespace torvex
