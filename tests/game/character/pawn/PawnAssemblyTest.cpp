/*
 * Runs three clients in one Map1 room and checks that a pawn spawned by one of them is assembled,
 * addressed and taken apart on the others. A pawn has two parts: a networked root, found by view
 * id, and a pooled body that the root's controller holds. The tests spawn on one client, step the
 * room until the network has carried the change, then read state through room().On, which selects
 * the client whose objects are seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnController.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnNetEventDispatcher.h"
#include "game/character/pawn/PawnPool.h"
#include "game/foundation/GameLayers.h"
#include "game/hud/LabelSystem.h"
#include "game/match/Spawner.h"
#include "game/match/TeamSpawning.h"
#include "tests/support/MapRoom.h"

using namespace torvex;
using engine::GameObject;
using engine::net::Network;
using engine::net::PropertyArray;

namespace {

// Three clients in Map1 whose teams are decided.
class Pawns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(match.JoinAll());
        // Teams reach the clients at different times, so the room is stepped until each client
        // reports its own; spawning depends on it.
        ASSERT_TRUE(room().RunUntil([&] {
            for (int i = 0; i < room().size(); ++i)
                if (room().On(i, [] { return TeamSpawning::LocalPlayerTeam(); }) == Team::Unassigned) return false;
            return true;
        }, 3000));
    }

    test::RoomHarness& room() { return match.room; }

    // Spawns client c's pawn and steps until every client has made it; its view id.
    int Spawn(int c, bool waitForEveryClient = true) {
        // The view id is the one handle to the pawn that means the same on all clients, whereas
        // object pointers belong to a single client. A missing root yields 0, which the check
        // below reports.
        const int viewId = room().On(c, [] {
            TeamSpawning::Instance()->Spawn();
            GameObject* root = TeamSpawning::Instance()->GetComponent<Spawner>()->LocalPlayer();
            return root ? root->GetComponent<engine::net::NetworkView>()->viewId() : 0;
        });
        EXPECT_NE(viewId, 0);
        if (!waitForEveryClient) return viewId;
        // Waits for the root's view on each client, the owner included. A test that looked up the
        // view on another client straight after the spawn could find nothing yet.
        EXPECT_TRUE(room().RunUntil([&] {
            for (int i = 0; i < room().size(); ++i)
                if (!room().On(i, [&] { return Network::FindView(viewId) != nullptr; })) return false;
            return true;
        }));
        return viewId;
    }

    // The body attached to the root of `viewId` on the current client.
    static GameObject* Body(int viewId) {
        // Null covers two states, no view yet and a root without a body, so waiting for a non-null
        // result waits for both.
        auto* view = Network::FindView(viewId);
        return view ? view->GetComponent<PawnController>()->Pawn() : nullptr;
    }
    static PawnPool* Pool() { return GameObject::FindWithTag(PawnController::kPawnParentTag)->GetComponentInParent<PawnPool>(); }
    static PawnEvents* Hub() { return engine::Object::FindObjectOfType<PawnEvents>(); }

    test::MapRoom match{3};
};

}  // namespace

TEST_F(Pawns, AnInstantiatedPawnAssemblesOnEveryClientWithItsOwnersIdentity) {
    const int viewId = Spawn(1);
    const int ownerId = match.PlayerId(1);
    const Team ownerTeam = room().On(1, [] { return TeamSpawning::LocalPlayerTeam(); });
    // The owner's reading is the reference; the loop compares it for exact equality on each
    // client, which a clock read locally on arrival would fail.
    const double spawnTime = room().On(1, [&] { return Body(viewId)->GetComponent<PawnInfo>()->InstantiationTime; });
    EXPECT_GT(spawnTime, 0.0);

    for (int i = 0; i < room().size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        room().On(i, [&] {
            GameObject& root = Network::FindView(viewId)->gameObject();
            GameObject* body = Body(viewId);
            ASSERT_NE(body, nullptr);
            GameObject* parent = GameObject::FindWithTag(PawnController::kPawnParentTag);
            EXPECT_EQ(root.transform().parent(), &parent->transform());
            EXPECT_EQ(body->transform().parent(), &parent->transform());   // a sibling, not a child
            const engine::Vector3 bodyAt = body->transform().position(), rootAt = root.transform().position();
            if (i == 1) {
                // The owner's movement has since let the body drop from where it was placed.
                EXPECT_EQ(engine::Vector3(bodyAt.x, 0.f, bodyAt.z), engine::Vector3(rootAt.x, 0.f, rootAt.z));
                EXPECT_LE(bodyAt.y, rootAt.y);
            } else {
                EXPECT_EQ(bodyAt, rootAt);
            }
            EXPECT_TRUE(body->activeInHierarchy());
            // One of the pool's 16 bodies is in use. Each client takes a body from its own pool,
            // so the count drops to 15 on all three.
            EXPECT_EQ(Pool()->AvailableCount(), 15);

            auto* info = body->GetComponent<PawnInfo>();
            EXPECT_EQ(info->NickName(), "P1");
            EXPECT_EQ(info->Team, ownerTeam);
            EXPECT_EQ(info->InstantiationTime, spawnTime);   // the same 64-bit value everywhere
            ASSERT_NE(info->View, nullptr);
            EXPECT_EQ(info->View->isMine, i == 1);
            EXPECT_EQ(info->View->ownerId, ownerId);
            EXPECT_EQ(info->View->viewID, viewId);
            EXPECT_FALSE(info->View->isBot);
            // The components share one record rather than holding copies, so a change made through
            // one of them is seen by the rest.
            for (auto* part : body->GetComponents<PawnComponent>()) EXPECT_EQ(part->View, info->View);

            const auto listed = Hub()->Pawns();
            EXPECT_EQ(listed, std::vector<PawnInfo*>{info});
            EXPECT_TRUE(body->GetComponent<PawnHealth>()->IsInvincible());
            // The layer depends on ownership alone: a teammate's pawn is on the Enemies layer too.
            // Reading it from the Head child shows that the layer is set below the body's root as
            // well.
            const int layer = i == 1 ? GameLayers::LocalPlayer : GameLayers::Enemies;
            EXPECT_EQ(body->transform().Find("Head")->gameObject().layer(), layer);

            // Others label the pawn, red for an enemy and blue for a teammate; the owner does not.
            const LabelAnchor& anchor = *info->_labelAnchor;
            const bool registered = engine::Object::FindObjectOfType<LabelSystem>()->IsRegistered(anchor);
            if (i == 1) {
                EXPECT_FALSE(registered);
                EXPECT_FALSE(anchor.LabelRect);
            } else {
                EXPECT_TRUE(registered);
                ASSERT_TRUE(anchor.LabelRect);
                const auto* label = anchor.LabelRect->GetComponentInChildren<engine::ui::Text>();
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text, "P1");
                // The colour is relative to the viewer, so the team is read on the client being
                // checked. With an Alpha owner, a Beta client expects red and an Alpha client
                // blue.
                const bool enemy = ownerTeam != TeamSpawning::LocalPlayerTeam();
                EXPECT_EQ(label->color, enemy ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1));
            }
        });
    }
    // The local pawn is the body, not the networked root. Both sides are read on client 1, since
    // another client has a different object for the same view id.
    EXPECT_EQ(room().On(1, [&] { return TeamSpawning::Instance()->LocalPawn(); }), room().On(1, [&] { return Body(viewId); }));
}

TEST_F(Pawns, EventsOfThePawnReachItsHandlersOnEveryClient) {
    const int viewId = Spawn(0);
    std::vector<std::string> heard;
    room().On(2, [&] {
        // Listens on client 2, which neither owns the pawn nor raises the event, so the event has
        // to cross the network to be heard.
        Body(viewId)->GetComponent<PawnNetEventDispatcher>()->NetEvent.Add(&heard, [&](int sender, NetEvent evt, const PropertyArray& data) {
            heard.push_back(std::to_string(sender) + ":" + std::to_string(static_cast<int>(evt)) + ":" + std::to_string(data.size()));
        });
    });
    // The first value of the payload is the view id, which ties the event to one pawn. Client 1
    // raises it for a pawn owned by client 0.
    room().On(1, [&] {
        Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Shot), PropertyArray{std::int32_t{viewId}, std::int32_t{7}});
    });
    ASSERT_TRUE(room().RunUntil([&] { return !heard.empty(); }));
    // Reads as sender, event, value count: the sender is client 1, who raised it, not the pawn's
    // owner; Shot is 2; and both payload values arrive, the view id among them.
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(match.PlayerId(1)) + ":2:2"});
}

TEST_F(Pawns, ADestroyedPawnsBodyReturnsToThePoolAndTheNextPawnReusesItWithFreshState) {
    const int first = Spawn(1);
    // Client 0 watches as a bystander. A handle rather than a raw pointer lets the test ask later
    // whether the body still exists after its root is destroyed.
    engine::Handle<GameObject> body = room().On(0, [&] { return engine::Handle<GameObject>(Body(first)); });
    // Holding the record keeps it alive after the components drop it, so its memory cannot be
    // reused and the later inequality check really compares two records.
    std::shared_ptr<PawnComponent::ViewInfo> firstLife = room().On(0, [&] { return body->GetComponent<PawnInfo>()->View; });

    room().On(1, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
    ASSERT_TRUE(room().RunUntil([&] { return room().On(0, [&] { return Network::FindView(first) == nullptr; }); }));
    room().Step();   // the root's teardown runs at the end of the frame it was destroyed in
    room().On(0, [&] {
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->activeSelf());
        EXPECT_EQ(Pool()->AvailableCount(), 16);
        EXPECT_TRUE(Hub()->Pawns().empty());
        EXPECT_EQ(engine::Object::FindObjectOfType<LabelSystem>()->LabelCount(), 0u);
        // A parked body must not keep its last owner's record, or its components would go on
        // reading a pawn that is gone.
        for (auto* part : body->GetComponents<PawnComponent>()) EXPECT_EQ(part->View, nullptr);
    });
    room().On(1, [] { EXPECT_EQ(TeamSpawning::Instance()->LocalPawn(), nullptr); });

    const int second = Spawn(2);
    room().On(0, [&] {
        // Client 0 returned this body last, so it is handed out next, although the new pawn
        // belongs to a different client. That makes the checks below a test of leftover state.
        EXPECT_EQ(Body(second), body.get());   // last in, first out
        auto* info = body->GetComponent<PawnInfo>();
        EXPECT_NE(info->View, firstLife);
        EXPECT_EQ(info->View->viewID, second);
        EXPECT_EQ(info->NickName(), "P2");
        EXPECT_EQ(firstLife->viewID, first);   // the old record is left as it was
        EXPECT_TRUE(body->GetComponent<PawnHealth>()->IsInvincible());
        EXPECT_EQ(Hub()->Pawns(), std::vector<PawnInfo*>{info});
    });
}

TEST_F(Pawns, InstantiationDataOfTheWrongShapeIsRefusedAndTheSpawnTimeIsTakenNow) {
    // The counter is cumulative, so the test compares it with its earlier value instead of
    // expecting a fixed number.
    const int before = room().On(0, [] { return PawnInfo::RefusedInstantiationData(); });
    const int viewId = room().On(1, [] {
        // Both values have the wrong type: a string where a byte is expected and a 32-bit integer
        // where a double is. The pawn is still created, only its data is refused.
        auto* root = Network::Instantiate(PawnController::kTemplateName, engine::Vector3(0, 1, -24), engine::Quaternion::identity,
                                          0, PropertyArray{std::string("skin"), std::int32_t{-5}});
        return root->GetComponent<engine::net::NetworkView>()->viewId();
    });
    ASSERT_TRUE(room().RunUntil([&] { return room().On(0, [&] { return Body(viewId) != nullptr; }); }));
    room().On(0, [&] {
        EXPECT_EQ(PawnInfo::RefusedInstantiationData(), before + 1);
        const double time = Body(viewId)->GetComponent<PawnInfo>()->InstantiationTime;
        // The -5 from the payload would fail here, as would a time left at zero; the upper bound
        // rules out a time in the future.
        EXPECT_GT(time, 1.0);
        EXPECT_LE(time, Network::time());
    });
}
