#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PropertyValue.h"
#include "game/foundation/Team.h"

namespace torvex {

class TeamScoreUI;

// One team's score, kept as room properties that every client may write. Each client adds its own kills
// with a compare-and-set write { "_n": score + points, "^n": own id } expecting "_n" = score, and judges
// every change notification of "_n" that arrives while its write is in flight: the first one either is
// its own write (its id with score = expected + points: the points are in) or another client's, which
// the server applied first, so its own was rejected and the points go out again on the new score. A
// write whose answer never comes is given up after kWriteTimeout and resent on the score then known.
// Offline the service applies the write at once. Two of these live in the match scene, one per team.
class TeamScore final : public engine::Behaviour {
public:
    // Long beyond any round trip of the service; a later answer would count the points twice.
    static constexpr float kWriteTimeout = 5.f;   // seconds of unscaled time

    Team _team = Team::Unassigned;
    engine::Handle<TeamScoreUI> _redUI;
    engine::Handle<TeamScoreUI> _blueUI;

    // "_1"/"_2": the team's score; "^1"/"^2": the player whose last accepted write set it.
    static std::string GetScoreProperty(Team team);
    static std::string GetScoringPlayerProperty(Team team);
    // Adds both teams' keys, each 0, to the properties of a room being created.
    static void PrepareRoomProperties(engine::net::PropertyMap& properties);
    // The room's value of the team's score key; 0 outside a room or when the key is absent or not a
    // 32-bit integer (it comes from another client).
    static std::int32_t GetTeamScore(Team team);
    // Offline, a bot's kill of the local player: Beta's score plus one, a plain write (no other writer).
    static void IncreaseBotScore();

    Team GetTeam() const { return _team; }
    std::int32_t CurrentScore();
    std::int32_t GetScore();
    std::int32_t LastScoringPlayerId() const;
    static int LocalPlayerId();
    void NotifyUIs();

    // Kills of the local player not yet in the room's score.
    std::int32_t PointsToSend() const { return mPointsToSend; }
    bool Sending() const { return mSending; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLocalPlayerSpawned();
    void OnLocalPlayerDidKill();
    void OnRoomPropertiesChanged(const engine::net::PropertyMap& changed);
    void Send();

    std::string mScoreProperty;
    std::string mScoringPlayerProperty;
    std::int32_t mPointsToSend = 0;
    bool mSending = false;
    std::int32_t mLastSentPoints = 0;
    std::int32_t mScoreBeforeSending = 0;
    std::int32_t mLastScore = 0;
    float mSentAt = 0.f;
    bool mSubscribed = false;
};

}  // namespace torvex
