// A grenade in a training match, reached from the main screen by pointer events: bought in the spawn
// view, GRENADE throws it from the player's eyes, it flies, and at its fuse the match's pooled explosion
// shows where it lies and finishes a wounded bot beside it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Input.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/bots/Bot.h"
#include "game/character/weapons/SoundManager.h"
#include "game/foundation/GameEvents.h"
#include "game/hud/SpawnView.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"

using namespace torvex;
using engine::Vector3;

using torvex::test::Shown;

namespace {

constexpr int kFinger = 3;

class GrenadeInTraining : public ::testing::Test {
protected:
    GrenadeInTraining() {
        test::PrepareMatchFlow(120);
        clients.engine().scenes().LoadNow("ShopScene");
    }

    test::ClientHarness clients{1};
};

TEST_F(GrenadeInTraining, GrenadeThrowsFromTheEyesAndItsExplosionShowsAtTheFuseAndKillsAWoundedBot) {
    ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    ASSERT_TRUE(clients.RunUntil(test::TapUntilBought(SpawnViewBuilder::kGrenadesButton, &SpawnView::GrenadesBought), 60 * 5));
    ASSERT_TRUE(clients.RunUntil(test::TapSpawnUntilThePawnLives, 60 * 5));
    PawnMovement* pawn = PawnMovement::Local();
    // The bots may not end this life before the blast.
    pawn->GetComponent<PawnHealth>()->_invincible = true;
    ASSERT_TRUE(clients.RunUntil([] { return Shown("Fire2Button"); }, 60 * 5));
    clients.RunFor(1.f);   // the screen uncovers

    // A bot the player has shot down to 30, kept a metre from the grenade once it is thrown: one blast
    // of 33 there ends it.
    const auto bots = engine::Object::FindObjectsOfType<Bot>();
    ASSERT_FALSE(bots.empty());
    const engine::Handle<PawnHealth> victim(bots.front()->GetComponent<PawnHealth>());
    ASSERT_TRUE(clients.RunUntil([&] { return victim && victim->IsAlive() && !victim->IsInvincible(); }, 60 * 8))
        << "the bot's spawn protection ends";
    victim->TakeDamage(70, engine::net::Network::localPlayerId(), Team::Alpha, Vector3::zero, Vector3::up,
                       PawnHealth::DamageType::Bullet, std::nullopt);
    int kills = 0;
    GameEvents::LocalPlayerDidKill->Add(&kills, [&] { ++kills; });
    clients.Step();
    ASSERT_EQ(victim->BotHealth, 30);

    const Vector3 eyes = engine::Camera::main()->transform().position();
    // GRENADE, tapped again while the weapon in hand is still busy with another animation.
    Grenade* grenade = nullptr;
    for (int tap = 0; tap < 10 && !grenade; ++tap) {
        engine::Vector2 at;
        ASSERT_TRUE(test::ScreenCentreOf("Fire2Button", at));
        engine::ui::Input::PointerDown(kFinger, at);   // a finger's tap lasts a few frames
        clients.Run(3);
        engine::ui::Input::PointerUp(kFinger, at);
        clients.RunUntil([&] { return (grenade = engine::Object::FindObjectOfType<Grenade>()) != nullptr; }, 30);
    }
    ASSERT_NE(grenade, nullptr);
    const engine::Handle<Grenade> handle(grenade);
    EXPECT_TRUE(grenade->IsMine());
    EXPECT_LT(Vector3::Distance(grenade->transform().position(), eyes), 1.5f) << "it leaves from the eyes";
    const double detonation = grenade->DetonationTime();
    EXPECT_NEAR(detonation - engine::net::Network::time(), grenade->timeToExplode, 0.1);

    Vector3 last = grenade->transform().position();
    int killsInTheBlastFrame = 0;
    while (handle && victim && engine::net::Network::time() < detonation + 1.0) {
        last = handle->transform().position();
        victim->transform().SetPosition(last + Vector3(1.f, 0.f, 0.f));
        const int before = kills;
        clients.Step();
        if (!handle) killsInTheBlastFrame = kills - before;
    }
    GameEvents::LocalPlayerDidKill->Remove(&kills);
    ASSERT_TRUE(victim) << "the bot lived until the blast";
    EXPECT_FALSE(victim->IsAlive()) << "the blast killed the bot";
    EXPECT_EQ(killsInTheBlastFrame, 1);
    EXPECT_FALSE(handle) << "gone at its fuse";
    EXPECT_GT(Vector3::Distance(last, eyes), 2.f) << "it flew";
    ExplosionPool* pool = ExplosionPool::Find();
    ASSERT_NE(pool, nullptr) << "the map has its explosion pool";
    const Explosion* shown = nullptr;
    for (const auto& effect : pool->Effects())
        if (effect && effect->gameObject().activeSelf()) shown = effect.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(Vector3::Distance(shown->transform().position(), last), 1.f) << "the blast is where it lay";
    EXPECT_TRUE(shown->GetComponent<engine::ParticleSystem>()->isPlaying());
    int sounding = 0;
    for (const auto& source : SoundManager::Instance()->Pool()) sounding += source->isPlaying();
    EXPECT_GE(sounding, 1) << "the explosion is heard";
}

}  // namespace
