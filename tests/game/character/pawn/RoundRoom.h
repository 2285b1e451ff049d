#pragma once
// Shared by the playback and interest-group tests of this folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/match/QuorelConnector.h"
#include "game/match/RoomTimer.h"
#include "game/match/Spawner.h"
#include "game/match/TeamSpawning.h"
#include "tests/support/MapRoom.h"

namespace torvex::test {

// N clients in Map1 with the match's send and stream rates, a round clock in every scene and the
// round started by client 0 (the master); teams are decided.
class RoundRoom {
public:
    static constexpr int kRoundSeconds = 600;

    explicit RoundRoom(int clients, std::uint64_t seed = 1) : match(clients, 1, seed) {}

    // False (with a failure noted) when the room or the round did not come about.
    bool Start() {
        if (!match.JoinAll()) return false;
        for (int i = 0; i < room().size(); ++i)
            room().On(i, [] {
                engine::net::Network::SetSendRate(QuorelConnector::kSendRate);
                engine::net::Network::SetStreamRate(QuorelConnector::kStreamRate);
                auto& go = engine::GameObject::Create("RoomTimer");
                go.SetActive(false);   // so that the duration is set before it wakes
                go.AddComponent<RoomTimer>()._roundDuration = kRoundSeconds;
                go.SetActive(true);
            });
        if (!room().RunUntil([&] {
                for (int i = 0; i < room().size(); ++i)
                    if (room().On(i, [] { return TeamSpawning::LocalPlayerTeam(); }) == Team::Unassigned) return false;
                return true;
            }, 3000))
            return false;
        room().On(0, [] { engine::Object::FindObjectOfType<RoomTimer>()->TryStart(); });
        return room().RunUntil([&] {
            for (int i = 0; i < room().size(); ++i)
                if (!room().On(i, [] { return RoomTimer::IsRunning(); })) return false;
            return true;
        });
    }

    RoomHarness& room() { return match.room; }

    // Spawns client c's pawn, steps until every client has its body, and takes the pawn off the touch
    // controls so that a test can write its movement command. The pawn's view id.
    int Spawn(int c) {
        const int viewId = room().On(c, [] {
            TeamSpawning::Instance()->Spawn();
            engine::GameObject* root = TeamSpawning::Instance()->GetComponent<Spawner>()->LocalPlayer();
            return root ? root->GetComponent<engine::net::NetworkView>()->viewId() : 0;
        });
        EXPECT_NE(viewId, 0);
        EXPECT_TRUE(room().RunUntil([&] {
            for (int i = 0; i < room().size(); ++i)
                if (!room().On(i, [&] { return Body(viewId) != nullptr; })) return false;
            return true;
        }));
        room().On(c, [] { engine::Object::FindObjectOfType<LocalPlayerInput>()->SetLocalPlayer(nullptr); });
        return viewId;
    }

    // The body of `viewId` on the current client.
    static engine::GameObject* Body(int viewId) {
        auto* view = engine::net::Network::FindView(viewId);
        return view ? view->GetComponent<PawnController>()->Pawn() : nullptr;
    }
    template <class T>
    static T& Part(int viewId) {
        return *Body(viewId)->GetComponent<T>();
    }

    MapRoom match;
};

// Where a pawn was, by network time: samples taken once a frame, read back with linear blending.
class PathRecord {
public:
    void Add(double time, const engine::Vector3& p) { samples_.push_back({time, p}); }
    bool Covers(double time) const { return !samples_.empty() && time >= samples_.front().time && time <= samples_.back().time; }
    engine::Vector3 At(double time) const {
        auto it = std::lower_bound(samples_.begin(), samples_.end(), time, [](const Sample& s, double t) { return s.time < t; });
        if (it == samples_.begin()) return it->position;
        if (it == samples_.end()) return samples_.back().position;
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        const float t = b.time > a.time ? static_cast<float>((time - a.time) / (b.time - a.time)) : 1.f;
        return engine::Vector3::LerpUnclamped(a.position, b.position, t);
    }

    // The distance from `p` to the path walked between the two times.
    float DistanceToPath(const engine::Vector3& p, double from, double to) const {
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            if (samples_[i].time < from || samples_[i - 1].time > to) continue;
            const engine::Vector3 a = samples_[i - 1].position, ab = samples_[i].position - a;
            const float len2 = ab.sqrMagnitude();
            const float t = len2 > 0.f ? std::clamp(engine::Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
            best = std::min(best, engine::Vector3::Distance(p, a + ab * t));
        }
        return best;
    }

private:
    struct Sample {
        double time;
        engine::Vector3 position;
    };
    std::vector<Sample> samples_;
};

}  // namespace torvex::test
