/*
 * Collects the local player's kills for one team and adds them to a score shared through room
 * properties. A kill only raises a pending count; Update sends the pending points when no write is
 * in flight, and the room's change notification settles that write and refreshes the displays.
 * Sending, settling and timing out all meet in mSending, so at most one write is awaited at a
 * time.
 */
#include "game/match/TeamScore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/GameEvents.h"
#include "game/hud/TeamScoreUI.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex {

using engine::net::Network;
using engine::net::PropertyMap;

namespace {

const std::int32_t* Int32In(const PropertyMap& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.get_if<std::int32_t>();
}

// Adds in 64 bits, so the sum itself cannot overflow before it is capped: 2147483647 + 1 stays
// 2147483647.
std::int32_t SaturatedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string TeamScore::GetScoreProperty(Team team) {
    // Both key builders put one character before the team's number, which keeps the score key and
    // the scorer key of a team apart in the same table.
    return std::string(1, '_').append(std::to_string(static_cast<int>(team)));
}

std::string TeamScore::GetScoringPlayerProperty(Team team) {
    return std::string(1, '^').append(std::to_string(static_cast<int>(team)));
}

void TeamScore::PrepareRoomProperties(PropertyMap& properties) {
    for (Team team : {Team::Alpha, Team::Beta}) {
        properties[GetScoreProperty(team)] = std::int32_t{0};
        properties[GetScoringPlayerProperty(team)] = std::int32_t{0};
    }
}

std::int32_t TeamScore::GetTeamScore(Team team) {
    if (!Network::inRoom()) return 0;
    const auto* value = Network::FindRoomProperty(GetScoreProperty(team));
    const auto* score = value ? value->get_if<std::int32_t>() : nullptr;
    return score ? *score : 0;
}

void TeamScore::IncreaseBotScore() {
    const std::int32_t score = GetTeamScore(Team::Beta);
    if (score == std::numeric_limits<std::int32_t>::max()) return;   // stays at the limit instead of overflowing
    Network::SetRoomProperties({{GetScoreProperty(Team::Beta), std::int32_t{score + 1}}});
}

std::int32_t TeamScore::CurrentScore() {
    // Refreshes the remembered score while in a room. Outside it the last value seen is returned,
    // whereas GetScore gives 0 there.
    if (Network::inRoom()) mLastScore = GetTeamScore(_team);
    return mLastScore;
}

std::int32_t TeamScore::GetScore() { return Network::inRoom() ? CurrentScore() : 0; }

std::int32_t TeamScore::LastScoringPlayerId() const {
    // -1 means no room; 0 means a room where the key still holds its initial value or cannot be
    // read.
    if (!Network::inRoom()) return -1;
    const auto* value = Network::FindRoomProperty(mScoringPlayerProperty);
    const auto* id = value ? value->get_if<std::int32_t>() : nullptr;
    return id ? *id : 0;
}

int TeamScore::LocalPlayerId() { return Network::localPlayerId(); }

void TeamScore::NotifyUIs() {
    const std::int32_t score = CurrentScore();
    if (TeamScoreUI* ui = _redUI.get()) ui->OnScoreChanged(score, _team);
    if (TeamScoreUI* ui = _blueUI.get()) ui->OnScoreChanged(score, _team);
}

void TeamScore::Awake() {
    // Starts disabled and is enabled by the local player's spawn. The handlers added here are tied
    // to the object's life, not to that state, so OnDestroy removes them.
    SetEnabled(false);
    mScoreProperty = GetScoreProperty(_team);
    mScoringPlayerProperty = GetScoringPlayerProperty(_team);
    GameEvents::LocalPlayerSpawned->Add<&TeamScore::OnLocalPlayerSpawned>(this);
    GameEvents::LocalPlayerDidKill->Add<&TeamScore::OnLocalPlayerDidKill>(this);
    QuorelCallbacks::RoomPropertiesChanged->Add<&TeamScore::OnRoomPropertiesChanged>(this);
    mSubscribed = true;
}

void TeamScore::Start() { NotifyUIs(); }

void TeamScore::OnDestroy() {
    if (!mSubscribed) return;
    GameEvents::LocalPlayerSpawned->Remove<&TeamScore::OnLocalPlayerSpawned>(this);
    GameEvents::LocalPlayerDidKill->Remove<&TeamScore::OnLocalPlayerDidKill>(this);
    QuorelCallbacks::RoomPropertiesChanged->Remove<&TeamScore::OnRoomPropertiesChanged>(this);
    mSubscribed = false;
}

void TeamScore::OnLocalPlayerSpawned() { SetEnabled(true); }

void TeamScore::OnLocalPlayerDidKill() {
    // Both teams' objects hear each kill; the team test makes just the matching one count it.
    if (PawnInfo::GetLocalPlayerTeam() == _team) mPointsToSend = SaturatedSum(mPointsToSend, 1);
}

void TeamScore::OnRoomPropertiesChanged(const PropertyMap& changed) {
    const std::int32_t* score = Int32In(changed, mScoreProperty);
    // Changes without this team's score, such as the other team's, must not settle a pending
    // write.
    if (!score) return;
    if (mSending) {
        // The first change of the score after the write decides it: the server orders every write of the
        // room, so a change by anyone else came first and made the expected value stale.
        const std::int32_t* scorer = Int32In(changed, mScoringPlayerProperty);
        // Both tests are needed. Sending 2 points on a score of 10 expects 12 with the own id; if
        // another client's 11 arrives first, the points stay pending and go out as 13.
        const bool accepted = scorer && *scorer == LocalPlayerId() &&
                              *score == SaturatedSum(mScoreBeforeSending, mLastSentPoints);
        // Subtracts what was sent instead of clearing, because kills may arrive during the write:
        // 2 sent and 3 pending leaves 1 for the next write.
        if (accepted) mPointsToSend = std::max(0, mPointsToSend - mLastSentPoints);
        mSending = false;
    }
    NotifyUIs();
}

void TeamScore::Update() {
    if (!Network::inRoom()) {
        mSending = false;
        mPointsToSend = 0;   // pending kills do not outlive the room
        return;
    }
    if (mSending) {
        if (engine::Time::unscaledTime() - mSentAt < kWriteTimeout) return;
        // Falls through on purpose: the pending points were never subtracted, so the check below
        // sends them in the same frame.
        mSending = false;   // never answered: resent below on the score known now
    }
    if (mPointsToSend >= 1) Send();
}

void TeamScore::Send() {
    const std::int32_t score = CurrentScore();
    // Set before the write: offline the service applies it, and reports it, inside the call.
    mSending = true;
    // Kept apart from the pending count, which can grow before the answer arrives.
    mLastSentPoints = mPointsToSend;
    mScoreBeforeSending = score;
    mSentAt = engine::Time::unscaledTime();
    // The last argument is the condition: the write holds only if the score is still the one the
    // sum was built on.
    const bool sent = Network::SetRoomProperties(
        {{mScoreProperty, SaturatedSum(score, mPointsToSend)}, {mScoringPlayerProperty, std::int32_t{LocalPlayerId()}}},
        PropertyMap{{mScoreProperty, score}});
    // No notification will follow a write that was not sent, so clearing the flag lets the next
    // Update try again without waiting for the timeout.
    if (!sent) mSending = false;
}

}  // namespace torvex
