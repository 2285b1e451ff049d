/*
 * Checks the life of a body's components without a room: attaching and detaching them, pooling
 * whole bodies, and reading team and spawn time from untrusted values. Attaching hands one shared
 * record to the components and runs their attach hooks, then a second pass runs the first-update
 * hooks; detaching runs the last hook before the record is cleared. Small logging components write
 * each hook to a list, so the order can be compared as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/character/pawn/OfflinePawn.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnPool.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::net::PropertyArray;
using engine::net::PropertyValue;

namespace {

// Writes "name:hook" for every hook, with the owner id it saw at attach.
class HookLog final : public PawnComponent {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::shared_ptr<ViewInfo> seen;
    static inline int woken = 0;

    void OnAttached() override {
        // Keeps the record beyond the detach, which clears View, so a test can still compare which
        // record was handed over.
        seen = View;
        log->push_back(name + ":attached:" + std::to_string(View->ownerId));
    }
    void OnBeforeFirstUpdate() override { log->push_back(name + ":first"); }
    // The flag is written as 1 or 0: 1 means the hook still had its record, so a component can use
    // View while it cleans up.
    void OnDetached() override { log->push_back(name + ":detached:" + std::to_string(View != nullptr)); }

protected:
    // Counts across all instances, which shows whether pooled bodies have woken before they are
    // handed out. Being static, it must be reset before each test that reads it.
    void Awake() override { ++woken; }
};

class SwitchesItselfOff final : public PawnComponent {
public:
    void OnAttached() override { SetEnabled(false); }
};

class Assembly : public ::testing::Test {
protected:
    HookLog& Log(GameObject& body, const std::string& name) {
        auto& c = body.AddComponent<HookLog>();
        c.name = name;
        c.log = &log;
        return c;
    }

    test::ClientHarness clients{1};
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Assembly, AttachesInTwoPassesInComponentOrderAndDetachesInTheSameOrder) {
    auto& body = GameObject::Create("Body");
    auto& first = Log(body, "a");
    body.AddComponent<OfflinePawn>();
    auto& second = Log(body, "b");
    auto& shy = body.AddComponent<SwitchesItselfOff>();
    // Starts switched off so that the attach has something to enable; the component then switches
    // itself off again in its hook.
    shy.SetEnabled(false);

    auto view = std::make_shared<PawnComponent::ViewInfo>();   // no network owner: id 0
    // Component order decides what is seen: "a" comes before OfflinePawn and logs 0, "b" comes
    // after it and logs 999. Both attach before either gets its first-update hook.
    PawnComponent::AttachBody(body, view, true);

    // OfflinePawn's 999 is seen by the component after it and by every later read.
    EXPECT_EQ(log, (std::vector<std::string>{"a:attached:0", "b:attached:999", "a:first", "b:first"}));
    EXPECT_EQ(view->ownerId, OfflinePawn::kOfflineOwnerId);
    EXPECT_EQ(first.seen, view);
    EXPECT_EQ(second.seen, view);
    EXPECT_FALSE(shy.enabled());   // its own switch wins over the enabling of the first pass

    log.clear();
    PawnComponent::DetachBody(body);
    EXPECT_EQ(log, (std::vector<std::string>{"a:detached:1", "b:detached:1"}));
    EXPECT_EQ(first.View, nullptr);
    EXPECT_EQ(second.View, nullptr);
}

TEST_F(Assembly, OfflinePawnLeavesARealOwnerAlone) {
    auto& body = GameObject::Create("Body");
    body.AddComponent<OfflinePawn>();
    Log(body, "a");
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    view->ownerId = 3;
    // The logger sits after OfflinePawn, so a replaced owner id would show up in its entry; 3
    // stays because only an id of 0 stands for no owner here.
    PawnComponent::AttachBody(body, view, true);
    EXPECT_EQ(log.front(), "a:attached:3");
}

TEST_F(Assembly, ABodyIsKilledUntilItsHealthIsAttached) {
    auto& body = GameObject::Create("Body");
    auto& health = body.AddComponent<PawnHealth>();
    auto& part = Log(body, "a");
    // The logger has no health of its own and answers from the body's. Before the attach that
    // counts as killed, so an unattached body is not taken for a living one.
    EXPECT_TRUE(part.IsKilled());
    PawnComponent::AttachBody(body, std::make_shared<PawnComponent::ViewInfo>(), true);
    EXPECT_TRUE(health.IsAlive());
    EXPECT_FALSE(part.IsKilled());
}

namespace {

class Pool : public Assembly {
protected:
    void SetUp() override {
        engine::Templates::Register("TestBody", [this](GameObject& body) { Log(body, "body"); });
        HookLog::woken = 0;
        auto& go = GameObject::Create("Pool");
        // Adding the pool to an active object would wake it at once, before the template name and
        // size are set. The template is registered earlier for the same reason: waking builds the
        // bodies.
        go.SetActive(false);
        pool = &go.AddComponent<PawnPool>();
        pool->_bodyTemplate = "TestBody";
        pool->_poolSize = 2;
        go.SetActive(true);   // wakes now, with the fields set
    }
    PawnPool* pool = nullptr;
};

}  // namespace

TEST_F(Pool, BuildsItsBodiesAsleepAndParked) {
    EXPECT_EQ(pool->AvailableCount(), 2);
    // Two bodies exist but none has woken, because they are built inactive. Taking one activates
    // it and wakes that one alone.
    EXPECT_EQ(HookLog::woken, 0);
    GameObject* body = pool->GetPawn();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(HookLog::woken, 1);
    // Handing out a body does not move it from its parking place; positioning it is left to the
    // caller.
    EXPECT_EQ(body->transform().position(), engine::Vector3(-9999.f, -9999.f, -9999.f));
    EXPECT_EQ(body->transform().parent(), &pool->transform());
}

TEST_F(Pool, HandsOutLastReturnedFirstAndReportsWhenEmpty) {
    GameObject* a = pool->GetPawn();
    GameObject* b = pool->GetPawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    // Both bodies are out. An empty pool returns null and logs one error instead of building a
    // third body.
    EXPECT_EQ(pool->GetPawn(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PawnPool \"Pool\" has no body left"), std::string::npos) << errors[0];

    pool->ReturnPawn(*a);
    pool->ReturnPawn(*b);
    EXPECT_FALSE(a->activeSelf());
    // A second entry for the same body would let two pawns share it. The count stays at 2, and the
    // next two calls give b, then a.
    pool->ReturnPawn(*b);   // given back twice, still listed once
    EXPECT_EQ(pool->AvailableCount(), 2);
    EXPECT_EQ(pool->GetPawn(), b);
    EXPECT_EQ(pool->GetPawn(), a);
}

TEST(PawnIdentity, ReadsTeamOnlyFromAnEightBitTeamValue) {
    test::ClientHarness clients{1};
    const struct {
        PropertyValue value;
        Team team;
        int refused;
    } cases[] = {
        {std::uint8_t{1}, Team::Alpha, 0},
        {std::uint8_t{2}, Team::Beta, 0},
        {std::uint8_t{0}, Team::Unassigned, 0},
        {PropertyValue{}, Team::Unassigned, 0},   // removed
        {std::uint8_t{3}, Team::Unassigned, 1},
        {std::uint8_t{255}, Team::Unassigned, 1},
        {std::int32_t{1}, Team::Unassigned, 1},
        {std::string("Alpha"), Team::Unassigned, 1},
    };
    for (const auto& c : cases) {
        engine::net::Player player;
        player.customProperties["T"] = c.value;
        const int before = PawnInfo::RefusedTeamValues();
        EXPECT_EQ(PawnInfo::GetTeam(&player), c.team);
        // Only the difference counts, as the total carries over between cases. A removed value
        // gives Unassigned without a refusal, while a byte of 3 or an integer 1 adds one.
        EXPECT_EQ(PawnInfo::RefusedTeamValues() - before, c.refused);
    }
    engine::net::Player without;
    EXPECT_EQ(PawnInfo::GetTeam(&without), Team::Unassigned);
    EXPECT_EQ(PawnInfo::GetTeam(nullptr), Team::Unassigned);
}

TEST(PawnIdentity, TakesTheSpawnTimeOnlyFromDataOfTheRightShape) {
    const struct {
        PropertyArray data;
        bool accepted;
    } cases[] = {
        {{std::uint8_t{1}, 12.5}, true},
        {{std::uint8_t{0}, 3.0}, true},
        {{}, false},
        {{std::uint8_t{1}}, false},
        {{std::uint8_t{1}, 12.5f}, false},               // a float is not the 64-bit time
        {{std::uint8_t{2}, 12.5}, false},                // no such skin colour
        {{std::int32_t{1}, 12.5}, false},
        {{std::uint8_t{1}, 12.5, std::uint8_t{0}}, false},
        {{std::uint8_t{1}, std::numeric_limits<double>::quiet_NaN()}, false},
    };
    for (const auto& c : cases) {
        // Accepted data has exactly two values, a byte of 0 or 1 and then a double that is a
        // number; anything else gives an empty result, not a default time.
        auto time = PawnInfo::ReadInstantiationTime(c.data);
        EXPECT_EQ(time.has_value(), c.accepted) << c.data.size();
        if (c.accepted) {
            EXPECT_EQ(*time, *c.data[1].get_if<double>());
        }
    }
}

TEST(PawnIdentity, APawnWithoutAnOwnerRecordHasNoNameAndNoTeam) {
    GameSetup::RegisterAll();
    test::ClientHarness clients{1};
    GameObject& body = engine::Instantiate(PawnTemplates::kBodyTemplate);
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    view->viewID = 7001;
    view->ownerId = 7;   // the owner left before this client made the pawn: no record
    PawnComponent::AttachBody(body, view, true);
    auto* info = body.GetComponent<PawnInfo>();
    EXPECT_EQ(info->NickName(), "");
    EXPECT_EQ(info->Team, Team::Unassigned);
    // Runs a frame while the body is attached without an owner record, so the components' updates
    // have to cope with that too.
    clients.Step();
    PawnComponent::DetachBody(body);
}
