/*
 * Drives the shooting events of pawns through rooms of two or three simulated clients and checks
 * what the other clients make of them. A test acts on one client inside room.On, either through
 * PawnShooting or by raising an event directly, then runs the room for some frames so that the
 * events can arrive. The results are read on the receiving side: the event codes in an EventLog,
 * and the shot effects, bullet holes and grenades counted there. Each client has its own scene, so
 * every count belongs to the client whose room.On block takes it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/Network.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalRenderer.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Grenade.h"
#include "game/foundation/TouchInput.h"
#include "tests/game/character/pawn/RoundRoom.h"

using namespace torvex;
using engine::Quaternion;
using engine::Vector3;
using engine::net::Network;
using engine::net::PropertyArray;

namespace {

using test::RoundRoom;

// The codes of the events one client receives.
struct EventLog {
    // Codes in order of arrival, with the contents dropped. Every event the client receives lands
    // here, whatever it is about, so comparing the whole vector also proves that nothing else
    // came.
    std::vector<std::uint8_t> codes;
    // Subscribes on the current client, so it has to be called inside room.On for the client that
    // is to be watched. The handler holds `this`, so the log must stay where it is while events
    // can still arrive.
    void Listen() {
        Network::EventReceived().Add(this, [this](std::uint8_t code, const engine::net::PropertyValue&, int) {
            codes.push_back(code);
        });
    }
};

constexpr std::uint8_t Code(NetEvent e) { return static_cast<std::uint8_t>(e); }

// Sends from the current client without going through PawnShooting, which lets a test exceed the
// sender's limit of one shot a frame, back-date a throw or send malformed content. With Others as
// receivers the raising client gets no copy of its own.
void Raise(NetEvent code, PropertyArray content) {
    engine::net::RaiseEventOptions options;
    options.receivers = engine::net::EventReceivers::Others;
    Network::RaiseEvent(Code(code), std::move(content), options);
}

// The current client's scene must hold a decal renderer, because the result of the search is used
// unchecked.
int Decals() { return engine::Object::FindObjectOfType<engine::DecalRenderer>()->count(); }
int Grenades() { return static_cast<int>(engine::Object::FindObjectsOfType<Grenade>().size()); }

// The local pawn takes weapons from the touch registry, which no map scene holds: its names are
// registered released.
void RegisterButtons() {
    // This also lets go of any button already held on the current client, so it belongs before the
    // first press.
    for (std::string_view button : TouchInput::kButtonNames) TouchInput::SetButton(button, false);
}

// Client c hears everything about the pawn, as if it stood near it.
void SubscribeToZone(test::RoomHarness& room, int c, int view) {
    // The zone is asked of client 0, the pawn's owner in this fixture, and then used on client c.
    const std::uint8_t zone = room.On(0, [&] { return RoundRoom::Part<PawnInterestManagement>(view).ZoneId(); });
    room.On(c, [&] { Network::SetInterestGroups(std::nullopt, std::vector<std::uint8_t>{zone}); });
    // The frames let the subscription take effect before a test raises its first event.
    room.Run(10);
}

// Client 0's pawn as client 1 sees it; client 1 hears every event about that pawn.
class ShotEventsOfOnePawn : public ::testing::Test {
protected:
    // Listening starts last, so events from starting the round and spawning the pawn stay out of
    // the log and the tests can compare it exactly. If the round does not start, the fatal
    // assertion keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(round.Start());
        view = round.Spawn(0);
        SubscribeToZone(room, 1, view);
        room.On(1, [&] { received.Listen(); });
    }

    // Has to be declared before `room`, which is a reference into it and is bound during
    // construction.
    RoundRoom round{2};
    test::RoomHarness& room = round.room();
    int view = 0;
    EventLog received;
};

}  // namespace

TEST_F(ShotEventsOfOnePawn, OneShotLeavesPerFrameAndTwoShotTriggersInOneFramePlayTheEffectsOnce) {
    const auto effects = [&] { return room.On(1, [&] { return RoundRoom::Part<PawnShooting>(view).ShotEffectsPlayed(); }); };

    room.On(0, [&] {
        auto& shooting = RoundRoom::Part<PawnShooting>(view);
        // Both calls fall in the same frame, and the log below shows one Shot: the sender merges
        // them.
        shooting.SendShotMessage();
        shooting.SendShotMessage();   // a shotgun's second missing pellet
    });
    room.Run(30);
    EXPECT_EQ(received.codes, std::vector<std::uint8_t>{Code(NetEvent::Shot)});
    EXPECT_EQ(effects(), 1);

    // A shot event and, say, a damage total of the same frame.
    room.On(0, [&] {
        // Raised directly, so both events leave in the same frame. The log grows from 1 code to 3,
        // while the effect counter only goes from 1 to 2: the receiver merges as well.
        Raise(NetEvent::Shot, PropertyArray{view});
        Raise(NetEvent::Shot, PropertyArray{view});
    });
    room.Run(30);
    EXPECT_EQ(received.codes.size(), 3u);
    EXPECT_EQ(effects(), 2);
}

// Client 1's pawn stands 5 units from client 0's, client 2's 20 units away; client 0 fires a shotgun of
// 8 pellets at a wall 3 units ahead.
TEST(ShotEvents, EightPelletsOnAWallSendEightWallHitsAlternatingTheZoneAndEverybody) {
    RoundRoom round(3);
    ASSERT_TRUE(round.Start());
    test::RoomHarness& room = round.room();
    int views[3];
    // All three pawns are spawned before any is placed, since Spawn waits until every client has
    // the new body.
    for (int c = 0; c < 3; ++c) views[c] = round.Spawn(c);
    const Vector3 places[3] = {{0.f, 0.05f, -20.f}, {5.f, 0.05f, -20.f}, {-20.f, 0.05f, -20.f}};
    for (int c = 0; c < 3; ++c)
        room.On(c, [&] { RoundRoom::Part<PawnMovement>(views[c]).ForcePosition(places[c]); });
    room.Run(4 * 60);   // placed, measured and subscribed
    // The two assertions pin down the premise: client 1 observes the shooter's zone and client 2
    // does not. Without that difference the counts of 8 and 4 below would say nothing about the
    // alternation.
    ASSERT_TRUE(room.On(1, [&] { return RoundRoom::Part<PawnInterestManagement>(views[0]).IsObserved(); }));
    ASSERT_FALSE(room.On(2, [&] { return RoundRoom::Part<PawnInterestManagement>(views[0]).IsObserved(); }));

    int shots = 0;
    room.On(0, [&] {
        RegisterButtons();
        // A yaw of 180 degrees turns the camera from +Z to -Z, so from z = -20 it looks at the
        // wall at z = -23.
        engine::Camera::main()->transform().SetPositionAndRotation(Vector3(0.f, 1.6f, -20.f), Quaternion::Euler(0.f, 180.f, 0.f));
        // The wall exists in client 0's scene only. Bullet holes on clients 1 and 2 therefore come
        // from the positions in the events, not from a wall of their own.
        auto& wall = engine::GameObject::Create("Wall");
        wall.transform().SetPosition(Vector3(0.f, 1.6f, -23.f));
        wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4.f, 4.f, 0.5f));
        PawnShooting::LocalPlayerShot->Add(&shots, [&] { ++shots; });
        RoundRoom::Part<PawnShooting>(views[0]).InitWeapons({WeaponId::Shotgun, WeaponId::Knife});
    });
    EventLog received[3];
    for (int c = 1; c < 3; ++c) room.On(c, [&] { received[c].Listen(); });
    // The condition also works the trigger: it asks for fire until the first shot is counted and
    // then withdraws the request, so exactly one shot is fired. How many frames the weapon takes
    // to be drawn does not matter as long as it fits in 180.
    ASSERT_TRUE(room.RunUntil([&] {
        room.On(0, [&] { RoundRoom::Part<PawnShooting>(views[0]).FireRequested = shots == 0; });
        return shots > 0;
    }, 180)) << "the shotgun is drawn and fires";
    room.On(0, [&] { RoundRoom::Part<PawnShooting>(views[0]).FireRequested = false; });
    room.Run(30);

    EXPECT_EQ(shots, 1);
    EXPECT_EQ(room.On(0, [] { return Decals(); }), 8) << "the shooter's own bullet holes";
    // Eight messages take turns between the zone and everybody, which makes 4 and 4. Client 1
    // hears both halves, client 2 only the second.
    const std::vector<std::uint8_t> eight(8, Code(NetEvent::ShotWithWallHit));
    const std::vector<std::uint8_t> half(4, Code(NetEvent::ShotWithWallHit));
    EXPECT_EQ(received[1].codes, eight) << "near: the zone's half and everybody's";
    EXPECT_EQ(received[2].codes, half) << "far: everybody's half only";
    EXPECT_EQ(room.On(1, [] { return Decals(); }), 8);
    EXPECT_EQ(room.On(2, [] { return Decals(); }), 4);
    // Eight wall hits of the same shot still play the shot's effects once on the observer.
    EXPECT_EQ(room.On(1, [&] { return RoundRoom::Part<PawnShooting>(views[0]).ShotEffectsPlayed(); }), 1);
    const std::uint8_t zone = room.On(0, [&] { return RoundRoom::Part<PawnInterestManagement>(views[0]).ZoneId(); });
    EXPECT_EQ(room.On(0, [&] { return RoundRoom::Part<PawnInterestManagement>(views[0]).GetNextRpcGroup(); }), zone)
        << "an even number of messages went, so the next goes to the zone again";
}

TEST_F(ShotEventsOfOnePawn, NetworkDisabledKeepsShotsReloadsAndWallHitsHereButAThrowStillGoes) {
    const auto sendAll = [&] {
        room.On(0, [&] {
            auto& shooting = RoundRoom::Part<PawnShooting>(view);
            shooting.SendShotMessage();
            shooting.SendReloadMessage();
            shooting.SendShotWithWallHitMessage(Vector3(1.f, 1.f, 1.f), Vector3::up);
        });
        room.Run(30);
    };
    // First pass with the network on: it proves that all three messages do reach client 1, so
    // their absence in the second pass is the flag's doing.
    sendAll();
    EXPECT_EQ(received.codes, (std::vector<std::uint8_t>{Code(NetEvent::Shot), Code(NetEvent::Reload),
                                                         Code(NetEvent::ShotWithWallHit)}));

    received.codes.clear();
    room.On(0, [&] {
        RegisterButtons();
        auto& shooting = RoundRoom::Part<PawnShooting>(view);
        shooting.NetworkDisabled = true;
        shooting.SetHasGrenades(true);
        shooting.InitWeapons({WeaponId::Knife});
    });
    room.Run(60);   // the knife is drawn
    sendAll();
    // The button is down for a single frame, enough for one throw.
    room.On(0, [] { TouchInput::SetButton(PawnShooting::kThrowGrenadeButton, true); });
    room.Step();
    room.On(0, [] { TouchInput::SetButton(PawnShooting::kThrowGrenadeButton, false); });
    room.Run(60);

    EXPECT_EQ(received.codes, std::vector<std::uint8_t>{Code(NetEvent::Throw)});
    const int thrower = round.match.PlayerId(0);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        room.On(c, [&] {
            const auto grenades = engine::Object::FindObjectsOfType<Grenade>();
            ASSERT_EQ(grenades.size(), 1u) << "the thrower's own copy of the event is not thrown again";
            EXPECT_EQ(grenades[0]->OwnerId(), thrower);
            EXPECT_EQ(grenades[0]->IsMine(), c == 0);
        });
    }
    // Both grenades must still be alive here, as the pointers are used unchecked; the loop above
    // has just found one on each client.
    const double detonation0 = room.On(0, [] { return engine::Object::FindObjectOfType<Grenade>()->DetonationTime(); });
    const double detonation1 = room.On(1, [] { return engine::Object::FindObjectOfType<Grenade>()->DetonationTime(); });
    EXPECT_DOUBLE_EQ(detonation0, detonation1) << "every client's fuse ends at the same network time";
    // Waits for network time to pass the detonation, within 300 frames at most. The extra step
    // gives the grenades a frame after that moment in which to go off.
    room.RunUntil([&] { return room.On(0, [] { return engine::net::Network::time(); }) > detonation0; }, 60 * 5);
    room.Step();
    for (int c = 0; c < 2; ++c) EXPECT_EQ(room.On(c, [] { return Grenades(); }), 0) << "gone at its detonation, client " << c;
}

// The thrower's network time rides in the event, so a throw that arrives after its fuse has burnt
// down goes off in the grenade's first frame instead of starting a fresh fuse on arrival.
TEST_F(ShotEventsOfOnePawn, AThrowDetonatesAtTheThrowersNetworkTimePlusTheFuseEvenWhenItArrivesLate) {
    struct Case {
        const char* what;
        double age;   // seconds between the throw and its raising
        int grenadesAfterArrival;
    };
    const Case cases[] = {
        {"on time", 0.0, 1},
        {"after its fuse", 5.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<double> detonation;
        const double thrownAt = room.On(0, [&] {
            // Back-dates the throw. With an age of 5 s and the template's fuse of 3 s the
            // detonation lies 2 s in the past on arrival; with an age of 0 almost the whole fuse
            // is left.
            const double at = Network::time() - c.age;
            Raise(NetEvent::Throw, PropertyArray{view, Vector3::zero, Vector3::forward, at});
            return at;
        });
        // Emptied for each case, so that the wait below ends on this throw and not on the one
        // before.
        received.codes.clear();
        ASSERT_TRUE(room.RunUntil([&] { return !received.codes.empty(); }, 60));
        room.On(1, [&] {
            EXPECT_EQ(Grenades(), c.grenadesAfterArrival);
            // The late grenade may be gone already, hence the optional.
            if (const Grenade* grenade = engine::Object::FindObjectOfType<Grenade>()) detonation = grenade->DetonationTime();
        });
        if (c.grenadesAfterArrival > 0) {
            ASSERT_TRUE(detonation);
            EXPECT_DOUBLE_EQ(*detonation, thrownAt + 3.0) << "the template's fuse";
            // The grenade has to be gone before the next case, which counts every grenade in the
            // scene.
            ASSERT_TRUE(room.RunUntil([&] { return room.On(1, [] { return Grenades(); }) == 0; }, 5 * 60));
            EXPECT_GE(room.On(1, [] { return Network::time(); }), *detonation);
        }
    }
}

TEST(ShotEvents, MalformedOrForeignEventsAboutARemotePawnAreDroppedAndCounted) {
    // Client 0 owns the pawn, client 1 observes, and client 2 raises an event about a pawn it does
    // not own.
    RoundRoom round(3);
    ASSERT_TRUE(round.Start());
    test::RoomHarness& room = round.room();
    const int view = round.Spawn(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 p(1.f, 1.f, 1.f);
    struct Case {
        const char* what;
        NetEvent code;
        PropertyArray content;
    };
    // Each row spoils one thing: the number of values, a type, or a number that is not finite.
    // Types are not converted: a throw whose time is the int 2 is refused although a double is
    // accepted in that place.
    const Case cases[] = {
        {"shot with more", NetEvent::Shot, {view, 1}},
        {"reload with more", NetEvent::Reload, {view, std::string("x")}},
        {"throw without time", NetEvent::Throw, {view, p, Vector3::forward}},
        {"throw from nowhere", NetEvent::Throw, {view, Vector3(nan, 0.f, 0.f), Vector3::forward, 2.0}},
        {"throw with a whole-number time", NetEvent::Throw, {view, p, Vector3::forward, 2}},
        {"throw with an endless time", NetEvent::Throw, {view, p, Vector3::forward, static_cast<double>(inf)}},
        {"wall hit as numbers", NetEvent::ShotWithWallHit, {view, 1.f, Vector3::up}},
        {"wall hit at infinity", NetEvent::ShotWithWallHit, {view, Vector3(0.f, inf, 0.f), Vector3::up}},
        {"wall hit without normal", NetEvent::ShotWithWallHit, {view, p}},
    };
    // The counter is static and not tied to this pawn, so only its growth is compared: 9 rows must
    // add 9.
    const int malformedBefore = room.On(1, [] { return PawnShooting::MalformedEvents(); });
    for (const Case& c : cases) room.On(0, [&] { Raise(c.code, c.content); });
    room.On(2, [&] { Raise(NetEvent::ShotWithWallHit, PropertyArray{view, p, Vector3::up}); });   // not the owner
    room.Run(30);

    room.On(1, [&] {
        EXPECT_EQ(PawnShooting::MalformedEvents() - malformedBefore, static_cast<int>(std::size(cases)));
        EXPECT_EQ(PawnShooting::ForeignEvents(), 1);
        EXPECT_EQ(RoundRoom::Part<PawnShooting>(view).ShotEffectsPlayed(), 0);
        EXPECT_EQ(Decals(), 0);
        EXPECT_EQ(Grenades(), 0);
    });

    // The counter-check: the same content client 2 sent is accepted from the owner. It shows that
    // the zeros above come from refusal and not from events that never arrived.
    room.On(0, [&] { Raise(NetEvent::ShotWithWallHit, PropertyArray{view, p, Vector3::up}); });
    room.Run(30);
    EXPECT_EQ(room.On(1, [] { return Decals(); }), 1) << "the owner's well-formed wall hit still shows";
}
