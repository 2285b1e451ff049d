/*
 * Takes a crate through a room of up to three clients: standing in its trigger shows a button,
 * pressing it removes the pickup for each member, and only the presser's client runs the grant.
 * Each client places its own copy under the same view id, which is how a call raised on one client
 * finds its counterpart on another. Code runs on a given client through On, and its effect
 * elsewhere is looked at after some frames. A call that names someone other than its sender as the
 * taker must be refused and counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PerClient.h"
#include "engine/ui/Text.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/hud/PickupUI.h"
#include "game/match/IPickupAction.h"
#include "game/match/Pickup.h"
#include "game/match/PickupTrigger.h"
#include "tests/game/character/pawn/DamageRoom.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using engine::Vector3;

namespace {

constexpr int kPickupViewId = 950;
// The trigger has a radius of 1. The second pickup is 8 away and kAway is 6 away, so a pawn is
// never in two triggers at once, and at kAway it is in neither.
const Vector3 kPickupAt(0.f, 40.f, 0.f);
const Vector3 kSecondAt(0.f, 40.f, 8.f);
const Vector3 kAway(6.f, 40.f, 0.f);
constexpr const char* kButton = "PickupButton";

// What the test's pickups grant: they note on each client how often and to whom, past their own end.
class NotingAction final : public engine::Behaviour, public IPickupAction {
public:
    // The clients share one process, so a plain static would add their counts together. PerClient
    // keeps one value for each, and the value is still there when the pickup is gone.
    static inline engine::PerClient<int> sGranted{0};
    static inline engine::PerClient<engine::Handle<engine::GameObject>> sLastTaker;

    std::string Message() const override { return "TAKE THE CRATE"; }
    void OnPickup(engine::GameObject& taker) override {
        ++*sGranted;
        *sLastTaker = engine::Handle<engine::GameObject>(&taker);
    }
};

// A pickup placed in the scene, with the same view id on every client.
void PlacePickup(int viewId, const Vector3& at) {
    auto& go = engine::GameObject::Create("Pickup" + std::to_string(viewId));
    // Inactive while it is put together, so that no component starts before the view id, the
    // trigger and the action are in place.
    go.SetActive(false);
    go.transform().SetPosition(at);
    go.AddComponent<engine::net::NetworkView>().sceneViewId = viewId;
    auto& trigger = go.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(1.f);
    trigger.SetIsTrigger(true);
    go.AddComponent<Pickup>();
    go.AddComponent<PickupTrigger>();
    go.AddComponent<NotingAction>();
    go.SetActive(true);
}

// Null when this client has no view with that id, which the tests read as "the pickup is gone
// here".
Pickup* FindPickup(int viewId) {
    auto* view = engine::net::Network::FindView(viewId);
    return view ? view->GetComponent<Pickup>() : nullptr;
}

// Looks among inactive objects too, since the view switches itself off while it offers nothing.
// The scene must contain one: the result is not checked.
PickupUI& Confirmation() { return *engine::Object::FindObjectOfType<PickupUI>(true); }

// Empty when the button has no text below it. The button itself must be found, so call this only
// while it is shown.
std::string ButtonText() {
    auto* text = engine::GameObject::Find(kButton)->GetComponentInChildren<engine::ui::Text>(true);
    return text ? text->text : std::string();
}

// Clients 0 and 1 in the room with their pawns; client 2 joins later. Every client holds the pickup.
class PickupRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(r.Start(2));
        // Client 2 gets its copy too, although it is not in the room yet; a removal kept by the
        // room then has something to act on when it joins.
        for (int c = 0; c < 3; ++c) r.room().On(c, [] { PlacePickup(kPickupViewId, kPickupAt); });
        for (int c = 0; c < 2; ++c) views.push_back(r.Spawn(c));
        // Client 0 stands at (6, 40, 0) and client 1 at (6, 40, 3), both outside the trigger, so
        // each test starts with the button hidden.
        for (int c = 0; c < 2; ++c) Put(c, kAway + Vector3(0.f, 0.f, 3.f * static_cast<float>(c)));
        r.room().Run(3);
    }
    // Moves the client's own pawn, on that client. The trigger reacts only in the frames that
    // follow, so step before checking.
    void Put(int c, const Vector3& at) {
        r.room().On(c, [&] { PawnMovement::Local()->transform().SetPosition(at); });
    }
    void Frames(int n) { r.room().Run(n); }

    test::DamageRoom r{3};
    std::vector<int> views;
};

}  // namespace

TEST_F(PickupRoom, TheButtonOffersThePickupAndThePressTakesItForThePresserOnly) {
    EXPECT_FALSE(r.room().On(1, [] { return test::Shown(kButton); }));
    Put(1, kPickupAt);
    Frames(3);
    ASSERT_TRUE(r.room().On(1, [] { return test::Shown(kButton); }));
    EXPECT_EQ(r.room().On(1, [] { return ButtonText(); }), "TAKE THE CRATE");
    EXPECT_FALSE(r.room().On(0, [] { return test::Shown(kButton); })) << "only the one standing in it";
    ASSERT_TRUE(r.room().On(1, [] { return test::Press(kButton); }));
    // The press only sends the request; the copies go when it comes back through the room. Client
    // 2 is no member yet and is not asked.
    ASSERT_TRUE(r.room().RunUntil([&] { return r.EveryMember([] { return FindPickup(kPickupViewId) == nullptr; }); }, 300));
    EXPECT_TRUE(r.room().On(1, [] {
        return *NotingAction::sGranted == 1 &&
               NotingAction::sLastTaker->get() == TeamSpawning::Instance()->GetComponent<Spawner>()->LocalPlayer();
    })) << "granted once, to the presser's root object";
    EXPECT_EQ(r.room().On(0, [] { return *NotingAction::sGranted; }), 0) << "the other copies go without granting";
    EXPECT_EQ(r.room().On(1, [] { return *Pickup::sRefusedCalls; }), 0);
    EXPECT_FALSE(r.room().On(1, [] { return test::Shown(kButton); })) << "the taken pickup's trigger hid it";
}

TEST_F(PickupRoom, APickupTakenEarlierIsAlreadyGoneForALaterJoiner) {
    // Calls TryTake directly, without trigger or button, and names client 0's own pawn as the
    // taker.
    r.room().On(0, [] { FindPickup(kPickupViewId)->TryTake(&PawnMovement::Local()->gameObject()); });
    ASSERT_TRUE(r.room().RunUntil([&] { return r.EveryMember([] { return FindPickup(kPickupViewId) == nullptr; }); }, 300));
    ASSERT_TRUE(r.room().On(2, [] { return FindPickup(kPickupViewId) != nullptr; })) << "not yet in the room";
    ASSERT_TRUE(r.Join(2));
    // Nobody takes anything after the join, so only what the room has kept can remove this copy.
    EXPECT_TRUE(r.room().RunUntil([&] { return r.room().On(2, [] { return FindPickup(kPickupViewId) == nullptr; }); }, 300));
}

TEST_F(PickupRoom, ACallNamingAnotherTakerIsDroppedAndCountedAndThePickupStays) {
    // The player of client 0, while the call below is raised by client 1: sender and named taker
    // differ.
    const int other = r.PlayerId(0);
    r.room().On(1, [&] {
        // Goes past TryTake and raises the call itself. Its target covers both members and is also
        // kept for later joiners.
        engine::net::Network::FindView(kPickupViewId)->Rpc(Pickup::kTryTakeRpc, engine::net::RpcTarget::AllBufferedViaServer,
                                                            static_cast<std::int32_t>(other));
    });
    Frames(test::kDelivery);
    for (int c = 0; c < 2; ++c) {
        // Each client judges the call for itself, so each counts one refusal, the sender included.
        EXPECT_EQ(r.room().On(c, [] { return *Pickup::sRefusedCalls; }), 1) << "client " << c;
        EXPECT_TRUE(r.room().On(c, [] { return FindPickup(kPickupViewId) && !FindPickup(kPickupViewId)->Taken(); }));
    }
    ASSERT_TRUE(r.Join(2));
    Frames(test::kDelivery);
    EXPECT_TRUE(r.room().On(2, [] { return FindPickup(kPickupViewId) != nullptr; })) << "the kept forgery removes nothing";
}

TEST_F(PickupRoom, LeavingAnotherTriggerKeepsTheButtonAndLeavingItsOwnOrDyingHidesIt) {
    // The second pickup has the id 951 and is placed on all three clients like the first.
    for (int c = 0; c < 3; ++c) r.room().On(c, [] { PlacePickup(kPickupViewId + 1, kSecondAt); });
    Put(1, kSecondAt);
    Frames(3);
    Put(1, kPickupAt);   // out of the second, into the first: the first owns the button now
    Frames(3);
    ASSERT_TRUE(r.room().On(1, [] { return test::Shown(kButton); }));
    EXPECT_EQ(r.room().On(1, [] { return Confirmation().Offered()->GetComponent<engine::net::NetworkView>()->viewId(); }),
              kPickupViewId);
    // Leaving a trigger that does not own the button leaves it shown.
    r.room().On(1, [] { Confirmation().HideConfirmation(FindPickup(kPickupViewId + 1)->GetComponent<PickupTrigger>()); });
    EXPECT_TRUE(r.room().On(1, [] { return test::Shown(kButton); }));
    Put(1, kAway);
    Frames(3);
    EXPECT_FALSE(r.room().On(1, [] { return test::Shown(kButton); }));
    // The view itself goes off with its button.
    EXPECT_FALSE(r.room().On(1, [] { return Confirmation().isActiveAndEnabled(); }));
    // Back in, then the local pawn dies: the late step hides it.
    Put(1, kPickupAt);
    Frames(3);
    ASSERT_TRUE(r.room().On(1, [] { return test::Shown(kButton); }));
    // The pawn disappears inside the trigger and never walks out of it, so the button cannot
    // depend on the pawn leaving.
    r.room().On(1, [] { TeamSpawning::Instance()->GetComponent<Spawner>()->DestroyLocalPlayer(); });
    Frames(3);
    EXPECT_FALSE(r.room().On(1, [] { return test::Shown(kButton); }));
}
