/*
 * Raises the static events of GameEvents and checks who hears them, in which order and with which
 * arguments. Plain lambdas subscribe through a fixture that owns a log and one running client,
 * while KillListener subclasses receive the same events as virtual handlers and write to that log.
 * A typical test subscribes, raises through the Notify functions and compares the log right away,
 * because handlers run before the raise returns. A frame is stepped only where a destroyed
 * listener's teardown has to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/KillListener.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using Log = std::vector<std::string>;

namespace {

engine::net::Player Named(int id, std::string nickname) {
    engine::net::Player player;
    player.id = id;
    player.nickname = std::move(nickname);
    return player;
}

class EventHub : public ::testing::Test {
protected:
    Log log;   // before the clients: the listeners' teardown still writes to it
    test::ClientHarness clients{1};

    // The name is captured by value because the lambda stays in the event after the argument,
    // often a temporary string, is gone. The key identifies the subscriber; one key may be used on
    // several different events.
    void Note(const void* key, engine::Event<>& event, const std::string& name) {
        event.Add(key, [this, name] { log.push_back(name); });
    }
};

TEST_F(EventHub, RaisersWithoutSubscribersDoNothing) {
    GameEvents::NotifyMatchFinished();
    GameEvents::NotifyLocalPlayerSpawned();
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerKilledBy(3);
    GameEvents::NotifyAnyPlayerKilled(nullptr, nullptr);
    // Raising alone must not leave anything behind in the event.
    EXPECT_FALSE(GameEvents::LocalPlayerWasKilledBy->HasSubscribers());
}

TEST_F(EventHub, EachRaiserReachesItsOwnEvent) {
    Note(this, *GameEvents::MatchFinished, "finished");
    Note(this, *GameEvents::LocalPlayerSpawned, "spawned");
    Note(this, *GameEvents::LocalPlayerDidKill, "didKill");
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyMatchFinished();
    GameEvents::NotifyLocalPlayerSpawned();
    EXPECT_EQ(log, (Log{"didKill", "finished", "spawned"}));
}

TEST_F(EventHub, AKillOfTheLocalPlayerRaisesWasKilledBeforeWasKilledBy) {
    Note(this, *GameEvents::LocalPlayerWasKilled, "wasKilled");
    GameEvents::LocalPlayerWasKilledBy->Add(this, [this](int id) { log.push_back("by " + std::to_string(id)); });
    // One call raises two events: first the one without arguments, then the one carrying the id.
    GameEvents::NotifyLocalPlayerKilledBy(12);
    EXPECT_EQ(log, (Log{"wasKilled", "by 12"}));
}

TEST_F(EventHub, ASubscriptionMadeDuringWasKilledHearsWasKilledByOfTheSameKill) {
    int lateKiller = 0;
    GameEvents::LocalPlayerWasKilled->Add(this, [&] {
        // The second subscription is added while the first event is still being raised. It hears
        // this kill only because the second event looks at its subscribers after the first has
        // finished; a list gathered up front would leave lateKiller at 0.
        GameEvents::LocalPlayerWasKilledBy->Add(&lateKiller, [&](int id) { lateKiller = id; });
    });
    GameEvents::NotifyLocalPlayerKilledBy(5);
    EXPECT_EQ(lateKiller, 5);
}

TEST_F(EventHub, KillerIdsKeepTheirSignWhenWidened) {
    std::vector<int> ids;
    GameEvents::LocalPlayerWasKilledBy->Add(this, [&](int id) { ids.push_back(id); });
    // Ids go in as short and come out as int. Read as unsigned on the way, -1 would arrive as
    // 65535 and -32768 as 32768.
    for (short id : {short(-1), short(-32768), short(32767), short(1001)}) GameEvents::NotifyLocalPlayerKilledBy(id);
    EXPECT_EQ(ids, (std::vector<int>{-1, -32768, 32767, 1001}));
}

TEST_F(EventHub, AnyPlayerKilledPassesBothRecordsAndAbsentOnesAsNull) {
    const engine::net::Player victim = Named(2, "Vic");
    const engine::net::Player killer = Named(1, "Kay");
    std::vector<std::pair<const engine::net::Player*, const engine::net::Player*>> heard;
    GameEvents::AnyPlayerKilled->Add(this, [&](const engine::net::Player* v, const engine::net::Player* k) {
        heard.emplace_back(v, k);
    });
    GameEvents::NotifyAnyPlayerKilled(&victim, &killer);
    GameEvents::NotifyAnyPlayerKilled(nullptr, &killer);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first->nickname, "Vic");
    EXPECT_EQ(heard[0].second->nickname, "Kay");
    EXPECT_EQ(heard[1].first, nullptr);
}

TEST(EventHubClients, EachClientHasItsOwnSubscribers) {
    test::ClientHarness pair{2};
    int heardOnFirst = 0;
    // On runs its lambda as the given client, and the same static name then leads to that client's
    // own subscribers. The raise on client 1 leaves the count at 0; the one on client 0 makes it
    // 1.
    pair.On(0, [&] { GameEvents::MatchFinished->Add(&heardOnFirst, [&] { ++heardOnFirst; }); });
    pair.On(1, [] { GameEvents::NotifyMatchFinished(); });
    EXPECT_EQ(heardOnFirst, 0);
    pair.On(0, [] { GameEvents::NotifyMatchFinished(); });
    EXPECT_EQ(heardOnFirst, 1);
}

// Overrides only the handler for any player's death.
class DeathFeed : public KillListener {
public:
    Log* log = nullptr;

protected:
    void OnSomeoneWasKilled(PlayerRecord victim, PlayerRecord killer) override {
        // A missing record is written as a dash, so no victim and killer Kay give "- by Kay".
        log->push_back((victim ? victim->nickname : "-") + " by " + (killer ? killer->nickname : "-"));
    }
};

// Overrides every handler, and the wake and destroy steps (calling the base).
class FullListener : public KillListener {
public:
    Log* log = nullptr;

protected:
    void Awake() override {
        KillListener::Awake();
        log->push_back("awake");
    }
    void OnDestroy() override {
        log->push_back("destroy");
        KillListener::OnDestroy();
    }
    void OnLocalPlayerWasKilledBy(int killerId) override { log->push_back("killedBy " + std::to_string(killerId)); }
    void OnLocalPlayerSpawned() override { log->push_back("spawned"); }
    void OnLocalPlayerDidKill() override { log->push_back("didKill"); }
    void OnSomeoneWasKilled(PlayerRecord, PlayerRecord) override { log->push_back("someone"); }
};

// L needs a log member that takes a pointer. The returned reference is to a component the engine
// owns and is usable only until its object is destroyed.
template <class L>
L& AddListener(Log& log) {
    auto& go = engine::GameObject::Create("Listener");
    go.SetActive(false);   // so the log is set before Awake
    auto& listener = go.AddComponent<L>();
    listener.log = &log;
    go.SetActive(true);
    return listener;
}

// The first call raises both the event without an id and the one with it. MatchFinished is not
// raised here.
void RaiseEveryHubEvent(const engine::net::Player* victim, const engine::net::Player* killer) {
    GameEvents::NotifyLocalPlayerKilledBy(-1);
    GameEvents::NotifyLocalPlayerSpawned();
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyAnyPlayerKilled(victim, killer);
}

TEST_F(EventHub, AListenerOverridingOnlyOneHandlerReceivesOnlyThatEvent) {
    AddListener<DeathFeed>(log);
    const engine::net::Player killer = Named(1, "Kay");
    RaiseEveryHubEvent(nullptr, &killer);
    EXPECT_EQ(log, (Log{"- by Kay"}));
}

TEST_F(EventHub, AListenerHearsEveryHandlerItOverridesAlsoWhileDisabled) {
    auto& listener = AddListener<FullListener>(log);
    // Disabling the component does not end its subscriptions; they last until it is destroyed.
    listener.SetEnabled(false);
    RaiseEveryHubEvent(nullptr, nullptr);
    EXPECT_EQ(log, (Log{"awake", "killedBy -1", "spawned", "didKill", "someone"}));
}

TEST_F(EventHub, NoHandlerRunsAfterAListenerIsDestroyed) {
    auto& listener = AddListener<FullListener>(log);
    engine::Object::Destroy(listener.gameObject());
    RaiseEveryHubEvent(nullptr, nullptr);   // same frame: the teardown is still pending
    clients.Step();
    RaiseEveryHubEvent(nullptr, nullptr);
    // Neither round of raises shows in the log: the first falls between the destroy request and
    // the teardown, the second after it.
    EXPECT_EQ(log, (Log{"awake", "destroy"}));
    EXPECT_FALSE(GameEvents::LocalPlayerWasKilledBy->HasSubscribers());
    EXPECT_FALSE(GameEvents::LocalPlayerSpawned->HasSubscribers());
    EXPECT_FALSE(GameEvents::LocalPlayerDidKill->HasSubscribers());
    EXPECT_FALSE(GameEvents::AnyPlayerKilled->HasSubscribers());
}

}  // namespace
