// The match flow online: clients with the match scene and an in-process server, stepped together
// frame by frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/foundation/StringVariable.h"
#include "game/hud/SpawnView.h"
#include "game/frontend/WeaponSelection.h"
#include "game/match/GameManager.h"
#include "game/match/Respawning.h"
#include "game/match/RoomJoiner.h"
#include "game/match/RoomTimer.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/MainSceneBuilder.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::net::Network;
using State = GameManager::GameState;

namespace {

// One frame at 60 steps a second. The frame budgets below count at the same rate: 60 * 20 is 20
// seconds.
constexpr float kFrame = 1.f / 60.f;

// `clients` clients of one server; none has a scene until Enter(i) loads the match scene.
class OnlineMatch : public ::testing::Test {
protected:
    // The default round of 50 s passes the 45 s mark after about 5 s of play, which keeps the test
    // of the room lock short. At most three clients fit, because cut has three entries.
    explicit OnlineMatch(int clients = 3, int roundSeconds = 50)
        : prepared((test::PrepareMatchFlow(roundSeconds), true)), h(clients) {
        for (int i = 0; i < clients; ++i)
            h.On(i, [&, i] {
                // The factory runs later, when the client connects, so it takes i by value. It
                // also holds this, so it is of use only as long as the fixture lives.
                Network::settings().transportFactory = [this, i] {
                    return std::make_unique<test::CuttableTransport>(h.network().CreateClient(), cut[i]);
                };
            });
    }

    void Enter(int i) {
        h.On(i, [] { engine::SceneManager::LoadScene("MainScene"); });
    }
    State StateOf(int i) { return h.On(i, [] { return GameManager::State(); }); }
    std::string SceneOf(int i) { return h.On(i, [] { return test::ActiveSceneName(); }); }
    // Empty both when the room has no end time and when the property holds something other than a
    // double.
    std::optional<double> EndTimeOf(int i) {
        return h.On(i, [] () -> std::optional<double> {
            const auto* st = Network::FindRoomProperty(RoomTimer::RoundEndTimePropertyName);
            return st && st->is<double>() ? std::optional<double>(*st->get_if<double>()) : std::nullopt;
        });
    }
    // Game time of client 0, so it can only measure waits on that client.
    float Now() { return h.On(0, [] { return engine::Time::time(); }); }

    // Clients 0 and 1 meet in one room through matchmaking, 1 starting once 0 has made the room.
    bool TwoPlaying() {
        Enter(0);
        if (!h.RunUntil([&] { return h.InRoom(0) && StateOf(0) == State::WaitingForPlayers; }, 60 * 20)) return false;
        Enter(1);
        // Gives false when either wait runs out, so callers assert the result before looking at
        // the room.
        return h.RunUntil([&] { return StateOf(0) == State::Running && StateOf(1) == State::Running; }, 60 * 20);
    }

    // The value itself means nothing. Its initializer runs PrepareMatchFlow, and it must stay
    // above h, because members are built in declaration order and the preparation has to come
    // before the clients.
    bool prepared;
    // Setting cut[i] breaks the connection of client i in the middle of a match. The transports
    // refer to these flags, so they are declared above h and outlive it.
    bool cut[3] = {false, false, false};
    test::RoomHarness h;
};

// With 120 s there are about 75 s of play before the master closes the room at the 45 s mark,
// enough for a third client to join late.
class OnlineLongRound : public OnlineMatch {
protected:
    OnlineLongRound() : OnlineMatch(3, 120) {}
};

}  // namespace

TEST_F(OnlineMatch, TwoClientsMeetThroughMatchmakingAndSeeTheSameEndTime) {
    ASSERT_TRUE(TwoPlaying());
    const auto roomName = [&](int i) { return h.On(i, [] { return Network::room()->name; }); };
    EXPECT_EQ(roomName(0), roomName(1)) << "the second client joined the room the first made";
    EXPECT_TRUE(h.On(0, [] { return Network::isMasterClient(); }));
    EXPECT_EQ(SceneOf(0), SceneOf(1)) << "the joiner loads the map its creator wrote into \"lv\"";
    // rfind from position 0 tests for a leading "Map". Equal names alone would also hold if both
    // clients were still in the same front scene.
    EXPECT_EQ(SceneOf(0).rfind("Map", 0), 0u);
    // Two empty optionals compare equal, so the value must be known to exist before the comparison
    // below means anything.
    ASSERT_TRUE(EndTimeOf(0).has_value());
    EXPECT_EQ(EndTimeOf(0), EndTimeOf(1));
    // Whole seconds: two readings that lie close together can still fall on either side of a
    // second, hence the tolerance of 1 below.
    const int left0 = h.On(0, [] { return engine::Object::FindObjectOfType<RoomTimer>()->TimeToRoundEnd(); });
    const int left1 = h.On(1, [] { return engine::Object::FindObjectOfType<RoomTimer>()->TimeToRoundEnd(); });
    EXPECT_LE(std::abs(left0 - left1), 1) << "both clients count down the same network clock";
}

TEST_F(OnlineMatch, MasterClosesAndHidesTheRoomOnceFewerThanFortyFiveSecondsAreLeft) {
    ASSERT_TRUE(TwoPlaying());
    const auto timeLeft = [&] { return h.On(0, [] { return engine::Object::FindObjectOfType<RoomTimer>()->TimeToRoundEnd(); }); };
    const auto locked = [&](int i) {
        return h.On(i, [] { return !Network::room()->isOpen && !Network::room()->isVisible; });
    };
    int lockedAt = -1;
    for (int frame = 0; frame < 60 * 15 && lockedAt < 0; ++frame) {
        // The time left is a whole number, so "fewer than 45" first reads 44. With a check every 5
        // s the lock may come as late as 44 - 5 = 39, and the open room gets one second more, down
        // to 38, before the test fails.
        if (locked(0)) lockedAt = timeLeft();
        else ASSERT_GE(timeLeft(), 44 - 6) << "still open more than one check after fewer than 45 s were left";
        h.Step();
    }
    ASSERT_GE(lockedAt, 0) << "the room was never locked";
    EXPECT_LE(lockedAt, 44) << "open while 45 s or more are left";
    EXPECT_GE(lockedAt, 44 - 5) << "the lock checks every 5 s";
    // Client 0 made the change itself; these frames let it travel to client 1.
    h.Run(10);
    EXPECT_TRUE(locked(1)) << "every member sees the room closed and hidden";

    // A newcomer's random join no longer finds it.
    ASSERT_TRUE(h.ConnectAll("1.0", 2, 3));
    h.On(2, [] { Network::JoinRandomRoom({{RoomJoiner::GameModePropertyName, true}}); });
    h.Run(30);
    // Being outside a room would also be true of a join still under way, so the failure callback
    // has to be seen as well.
    EXPECT_TRUE(h.callbacks(2).Saw("join random failed"));
    EXPECT_FALSE(h.InRoom(2));
}

TEST_F(OnlineMatch, ALostConnectionReachesTheConnectionLostSceneWithinOneSecond) {
    ASSERT_TRUE(TwoPlaying());
    h.Run(30);
    cut[1] = true;
    int frames = 0;
    // Looks for up to 120 frames, twice the allowed second, so a late scene change ends in a
    // failed limit and not in an endless loop.
    while (SceneOf(1) != "ConnectionLostScene" && frames < 120) {
        h.Step();
        ++frames;
    }
    // In frames the limit is 60 + 2 = 62.
    EXPECT_LE(frames * kFrame, 1.f + 2 * kFrame) << "noticed within 1 s, loaded at the end of that frame";
    EXPECT_NE(SceneOf(0), "ConnectionLostScene") << "the other client plays on";
}

TEST_F(OnlineMatch, NoRoomWithinFifteenSecondsReachesTheConnectionLostScene) {
    // The only open room of the game was not made by its matchmaker: it has "gm" but no "lv".
    h.On(1, [] { Network::settings().transportFactory = nullptr; });
    h.On(1, [&] {
        Network::settings().transportFactory = [this] { return h.network().CreateClient(); };
    });
    ASSERT_TRUE(h.ConnectAll("1.0", 1, 2));
    h.On(1, [] {
        engine::net::RoomOptions options;
        options.customProperties = {{RoomJoiner::GameModePropertyName, true}};
        options.lobbyProperties = {RoomJoiner::GameModePropertyName};
        Network::CreateRoom("", options);
    });
    // The foreign room must stand before client 0 starts to search, as a client that finds no room
    // makes one of its own.
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(1); }));

    Enter(0);
    // True once client 0's loading text says it is searching. The test takes this as the start of
    // the join timeout.
    const auto searching = [&] {
        return h.On(0, [] {
            const auto& value = engine::Resources::Load<StringVariable>(MainSceneBuilder::kLoadingStatePath)->Value();
            return value && *value == GameManager::kSearchingText;
        });
    };
    ASSERT_TRUE(h.RunUntil(searching, 60 * 10));
    const float searchStarted = Now();
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0); }, 60 * 2)) << "it joins the foreign room";
    // Being in a room does not end the wait: without "lv" this one names no map to load, so the
    // timeout still runs out.
    ASSERT_TRUE(h.RunUntil([&] { return SceneOf(0) == "ConnectionLostScene"; }, 60 * 20));
    const float waited = Now() - searchStarted;
    EXPECT_GE(waited, RoomJoiner::kJoinTimeout);
    // The wait is looked at once per poll interval, so the end can be noticed up to one interval
    // late. The two frames cover the scene change and the sampling of the start.
    EXPECT_LE(waited, RoomJoiner::kJoinTimeout + GameManager::kJoinPollInterval + 2 * kFrame);
}

TEST_F(OnlineMatch, AMasterAloneInItsRoomHasAWarmUpPawnHoldingAWeapon) {
    Enter(0);
    ASSERT_TRUE(h.RunUntil([&] { return h.InRoom(0) && StateOf(0) == State::WaitingForPlayers; }, 60 * 20));
    h.Step();   // the frame after the arming takes the first weapon in hand
    // An ASSERT inside the lambda returns from the lambda only, not from the test. That is enough
    // here because nothing follows it.
    h.On(0, [] {
        ASSERT_TRUE(Network::isMasterClient());
        ASSERT_EQ(Network::players().size(), 1u);
        TeamSpawning* teams = TeamSpawning::Instance();
        // Without a TeamSpawning this stays null, so the test fails with a message and does not
        // crash.
        engine::GameObject* pawn = teams ? teams->LocalPawn() : nullptr;
        ASSERT_NE(pawn, nullptr) << "the warm-up pawn";
        auto* shooting = pawn->GetComponent<PawnShooting>();
        ASSERT_NE(shooting, nullptr);
        EXPECT_NE(shooting->CurrentWeapon(), nullptr) << "the warm-up pawn holds a weapon";
        // The same weapons a life of the respawn cycle gets: what the spawn view holds, else the knife.
        const auto* respawning = engine::Object::FindObjectOfType<Respawning>();
        ASSERT_NE(respawning, nullptr);
        const SpawnView* view = respawning->_spawnView.get();
        const auto bought = view ? view->BoughtWeapons() : std::vector<WeaponId>{};
        // With nothing bought the knife is expected; with two weapons bought, the first of them.
        EXPECT_EQ(shooting->CurrentWeaponId(), bought.empty() ? WeaponId::Knife : bought.front());
    });
}

TEST_F(OnlineLongRound, AThirdClientGetsTheRunningRoomsPawnsOnlyOnceItsMapIsActive) {
    ASSERT_TRUE(TwoPlaying());
    // The condition does the pressing itself: it is tried again after each step until Press
    // reports that the button took it.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(h.RunUntil([&] { return h.On(i, [] { return test::Press(MainSceneBuilder::kSpawnButton); }); }, 60 * 3));
    const auto alive = [&](int i) {
        return h.On(i, [] {
            TeamSpawning* teams = TeamSpawning::Instance();
            return teams && teams->IsLocalPlayerAlive();
        });
    };
    ASSERT_TRUE(h.RunUntil([&] { return alive(0) && alive(1); }, 60 * 3));
    h.Step();
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(h.On(i, [] {
            auto* shooting = TeamSpawning::Instance()->LocalPawn()->GetComponent<PawnShooting>();
            return shooting->CurrentWeapon() && shooting->CurrentWeaponId() == WeaponSelection::GetEquippedWeapons().front();
        })) << "a life starts with the armoury's first equipped weapon in hand";
    // Player ids kept as a set, so the order in which client 2 finds the pawns does not matter.
    const std::set<int> owners{h.On(0, [] { return Network::localPlayerId(); }),
                               h.On(1, [] { return Network::localPlayerId(); })};
    const std::string map = SceneOf(0);

    // Collects who owns the views on client 2 whose id is 1000 or more; lower ids are left out.
    // Several views of one owner give one entry.
    const auto pawnOwners = [&] {
        return h.On(2, [] {
            std::set<int> seen;
            for (auto* view : engine::Object::FindObjectsOfType<engine::net::NetworkView>(true))
                if (view->viewId() >= 1000) seen.insert(view->ownerId());
            return seen;
        });
    };
    Enter(2);
    // Stays true once the map has been seen. Until then each step must leave client 2 without
    // pawns, so one that arrives early fails at the frame it appears, with the scene's name.
    bool mapActive = false;
    for (int frame = 0; frame < 60 * 20 && pawnOwners() != owners; ++frame) {
        h.Step();
        if (SceneOf(2) == map) mapActive = true;
        if (!mapActive) {
            ASSERT_TRUE(pawnOwners().empty()) << "a pawn arrived before the map (" << SceneOf(2) << ")";
        }
    }
    EXPECT_TRUE(mapActive);
    EXPECT_EQ(pawnOwners(), owners) << "both pawns of the running room";
    EXPECT_TRUE(h.On(2, [] { return RoomTimer::IsRunning(); }));
    // Room messages held back during loading must flow again afterwards, or the newcomer would
    // miss the rest of the match.
    EXPECT_FALSE(h.On(2, [] { return Network::roomDeliveryHeld(); }));
}
