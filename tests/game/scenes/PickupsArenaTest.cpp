/*
 * Runs the pickups scene on one client without a server and checks its chickens, its zombie and
 * the ammo pack a killed chicken leaves. The fixture loads the scene before every test, so kills
 * in one test do not lower the counts in the next. Tests that need visible chickens first wait for
 * them, then cause damage or death directly and step the client before looking at what was removed
 * or spawned. The expected counts come from the scene builder's own constant and from live
 * counters kept by the character classes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Network.h"
#include "engine/net/StateStream.h"
#include "game/character/bots/Chicken.h"
#include "game/character/bots/Zombie.h"
#include "game/character/bots/ZombieHitBox.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionDamage.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/match/AmmoPack.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PickupsSceneBuilder.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;

namespace {

class PickupsArena : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameSetup::RegisterAll(); }
    void SetUp() override { clients.engine().scenes().LoadNow(PickupsSceneBuilder::kSceneName); }

    static std::vector<Chicken*> Chickens() { return engine::Object::FindObjectsOfType<Chicken>(); }
    // False for a scene without chickens, so a wait on it cannot succeed just because there was
    // nothing to check.
    static bool AllShown() {
        for (Chicken* chicken : Chickens())
            if (chicken->Hidden()) return false;
        return !Chickens().empty();
    }

    test::ClientHarness clients{1};
};

}  // namespace

TEST_F(PickupsArena, ItsChickensShowAndWalkOfflineAndAShotOneLeavesAPack) {
    EXPECT_TRUE(engine::net::Network::offlineMode());
    EXPECT_EQ(*Chicken::Count, PickupsSceneBuilder::kChickens);
    EXPECT_EQ(*Zombie::Count, 1);
    EXPECT_TRUE(AllShown() == false) << "hidden until the first destination";
    ASSERT_TRUE(clients.RunUntil(AllShown, 900));
    Chicken* shot = Chickens().front();
    // Copied before the shot: the chicken is gone after the next step, and the pack's place is
    // measured from here.
    const Vector3 at = shot->transform().position();
    shot->TakeDamage(5, engine::net::Network::localPlayerId(), Team::Alpha, at, Vector3::up);
    clients.Step();
    EXPECT_EQ(*Chicken::Count, PickupsSceneBuilder::kChickens - 1);
    const auto packs = engine::Object::FindObjectsOfType<AmmoPack>();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_LT(Vector3::Distance(packs.front()->transform().position(), at + Vector3::up * Chicken::kPackLift), 0.2f);
    int explosions = 0;
    // The null check comes first because a pool slot may be empty; each active effect then adds 1
    // to the sum.
    for (const auto& effect : ExplosionPool::Find()->Effects()) explosions += effect && effect->gameObject().activeSelf();
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(*Chicken::sRefusedCalls, 0);
}

// Calls the zombie's stream method by hand, first as the writer and then as the reader, so the
// send interval can be checked without a second client. An empty array means that nothing was
// sent.
TEST_F(PickupsArena, TheZombieSendsItsPlaceAtMostOnceASecondAndOnlyShowsHits) {
    Zombie& zombie = *engine::Object::FindObjectOfType<Zombie>();
    // Lets more than a second pass, so the first write is due. The next one follows with no time
    // between and must be empty; 1.1 seconds later a write is due again.
    clients.RunFor(1.5f);
    auto write = [&] {
        engine::net::PropertyArray values;
        engine::net::StateStream stream(true, values);
        zombie.OnStateStream(stream, {});
        return values;
    };
    const auto first = write();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].get_if<Vector3>(), nullptr);
    EXPECT_TRUE(first[1].isNull()) << "a zombie never has a target";
    EXPECT_TRUE(write().empty()) << "within the second";
    clients.RunFor(1.1f);
    EXPECT_EQ(write().size(), 2u);
    // The reading side takes the first value and plays nothing back.
    engine::net::PropertyArray record = first;
    engine::net::StateStream reading(false, record);
    const Vector3 before = zombie.transform().position();
    zombie.OnStateStream(reading, {});
    EXPECT_EQ(zombie.transform().position(), before);
    // Hits take nothing from it, also without a hit marker or blood in the scene.
    for (auto* box : zombie.GetComponentsInChildren<ZombieHitBox>())
        box->TakeDamage(1000, engine::net::Network::localPlayerId(), Team::Alpha, before, Vector3::up);
    clients.Step();
    EXPECT_EQ(*Zombie::Count, 1);
    EXPECT_FALSE(zombie.IsKilled());
}

// Dies twice in a row to show that the second call neither breaks the first nor removes the zombie
// twice. With a delay of 5 seconds the checks fall at 4.8 seconds, still there, and at 5.2, gone.
TEST_F(PickupsArena, AZombieThatDiesIsRemovedFiveSecondsLaterOnce) {
    Zombie& zombie = *engine::Object::FindObjectOfType<Zombie>();
    zombie.Die();
    zombie.Die();
    EXPECT_TRUE(zombie.IsKilled());
    clients.RunFor(Zombie::kRemoveAfterDeathSeconds - 0.2f);
    EXPECT_EQ(*Zombie::Count, 1);
    clients.RunFor(0.4f);
    EXPECT_EQ(*Zombie::Count, 0);
    EXPECT_EQ(engine::Object::FindObjectOfType<Zombie>(), nullptr);
}

TEST_F(PickupsArena, OnlyTheLocalPlayersBlastKillsAChickenThroughItsReceiver) {
    ASSERT_TRUE(clients.RunUntil(AllShown, 900));
    Chicken* chicken = Chickens().front();
    const Vector3 at = chicken->transform().position();
    // A grenade of another player's goes off beside it: that client deals nothing here.
    // A small blast (the receiver sits 1.35 units from it) so that no other chicken is near.
    ExplosionDamage::Damage(at + Vector3::right, 1.5f, 50, engine::net::Network::localPlayerId() + 1, Team::Beta, true);
    // Must hold before the next blast, which differs only in its owner and team; otherwise the
    // kill below would prove nothing about who owns the blast.
    EXPECT_FALSE(chicken->Killed());
    ExplosionDamage::Damage(at + Vector3::right, 1.5f, 50, engine::net::Network::localPlayerId(), Team::Alpha, true);
    EXPECT_TRUE(chicken->Killed());
    clients.Step();
    EXPECT_EQ(*Chicken::Count, PickupsSceneBuilder::kChickens - 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AmmoPack>().size(), 1u);
}

TEST_F(PickupsArena, OfTwoChickensKilledWithinASecondOnlyTheFirstCries) {
    ASSERT_TRUE(clients.RunUntil(AllShown, 900));
    // The list is taken once, before any kill. A killed chicken may be removed while time runs, so
    // each entry is used for one kill and not touched afterwards.
    const std::vector<Chicken*> chickens = Chickens();
    ASSERT_GE(chickens.size(), 3u);
    // Kept apart from the chicken it came from, since the counting goes on after that chicken's
    // death. The chickens have to share this clip for the later cries to be counted.
    const auto clip = chickens[0]->_deathSound;
    ASSERT_TRUE(clip);
    auto cries = [&] {
        int n = 0;
        for (auto* source : engine::Object::FindObjectsOfType<engine::AudioSource>()) n += source->clip == clip;
        return n;
    };
    // Each kill's cries, counted at once (a cry's object lives as long as its clip).
    auto kill = [&](Chicken& chicken) {
        const int before = cries();
        const int me = engine::net::Network::localPlayerId();
        chicken.RpcKill(me, Team::Alpha, engine::net::CallInfo{me, 0.0, nullptr});
        return cries() - before;
    };
    EXPECT_EQ(kill(*chickens[0]), 1);
    // The kills fall at 0, 0.5 and 1.7 seconds: the second is too close to the first, the third is
    // 1.2 seconds after the second.
    clients.RunFor(0.5f);
    EXPECT_EQ(kill(*chickens[1]), 0) << "half a second after the last death";
    clients.RunFor(1.2f);
    EXPECT_EQ(kill(*chickens[2]), 1) << "over a second after the last death";
}
