/*
 * Throws grenades in the arena scene and checks their flight, bounce sounds, fuse and explosion
 * effects by stepping the client and looking at the world between frames. Grenades that may vanish
 * are watched through handles, which turn false once the object is gone. The pool is tested both
 * through exploding grenades and by direct calls. The last test plays a remote thrower by passing
 * another player id, start time and direction straight to Grenade::Throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/game/character/weapons/GrenadeArena.h"

using namespace torvex;
using engine::Vector3;
using GrenadeFlight = test::GrenadeArena;

namespace {

// Looks only at the sounds started in the current frame, so it has to be called after each step; a
// bounce in a frame that was not sampled is lost. The cast requires the null backend to be the
// current one.
int BounceSounds() {
    SoundManager* manager = SoundManager::Instance();
    int n = 0;
    for (const auto& started : static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Current()).startedThisFrame())
        n += started.clip == manager->_grenadeTouchSound;
    return n;
}

}  // namespace

TEST_F(GrenadeFlight, FliesWithItsTrailAfterAFifthOfASecondAndGoesOffAtTheFuseWithAnEffectWhereItIs) {
    Grenade& grenade = Throw(Vector3(0.f, 1.5f, 0.f), Vector3(0.f, 0.3f, 1.f));
    const engine::Handle<Grenade> handle(grenade);
    // Copied now because the grenade can no longer be asked once it has gone off.
    const double detonation = grenade.DetonationTime();
    auto* trail = grenade.GetComponent<engine::TrailRenderer>();
    // The two runs sample the trail on either side of 0.2 s: at about 0.15 s it is off, at about
    // 0.25 s it is on.
    clients.RunFor(0.15f);
    EXPECT_FALSE(trail->enabled()) << "no trail from the hand";
    clients.RunFor(0.1f);
    EXPECT_TRUE(trail->enabled());
    EXPECT_GT(grenade.transform().position().z, 1.f) << "it flew along the throw";
    Vector3 last;
    // The time limit ends the loop if the fuse never fires, so the test fails at the assertion
    // below instead of hanging.
    while (handle && engine::net::Network::time() < detonation + 1.0) {
        last = handle->transform().position();
        clients.Step();
    }
    ASSERT_FALSE(handle) << "gone at the fuse";
    EXPECT_GE(engine::net::Network::time(), detonation);
    EXPECT_LT(engine::net::Network::time(), detonation + 2.0 * test::kFrame);
    ASSERT_EQ(ActiveEffects(), 1);
    const Explosion& effect = *ExplosionPool::Find()->Effects()[0];
    // The last position was read before the step in which the grenade went off, so the effect may
    // be up to a frame of flight away from it.
    EXPECT_LT(Vector3::Distance(effect.transform().position(), last), 0.5f);
    EXPECT_TRUE(effect.GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(GrenadeFlight, AHardBounceSoundsAndASoftLandingDoesNot) {
    struct Case {
        // With g at 9.81, 2 m gives about 6.3 m/s, 1 m about 4.4 and 0.3 m about 2.4, so the limit
        // for a sound must lie between the last two.
        float height;   // dropped from rest, so it meets the floor at sqrt(2 g h)
        bool sounds;
    } const cases[] = {{2.f, true}, {1.f, true}, {0.3f, false}};
    for (const Case& c : cases) {
        Grenade& grenade = Throw(Vector3(0.f, c.height, 0.f), Vector3::zero);
        int sounds = 0;
        for (int frame = 0; frame < 90; ++frame) {
            clients.Step();
            sounds += BounceSounds();
        }
        EXPECT_EQ(sounds > 0, c.sounds) << "from " << c.height << " m";
        // Removed before the next case so that its later bounces or explosion do not reach that
        // count. The reference is still used here, so the 90 frames must end before the fuse.
        engine::Object::DestroyImmediate(&grenade.gameObject());
    }
}

TEST_F(GrenadeFlight, TheSeventeenthExplosionReusesTheFirstEffect) {
    ExplosionPool& pool = *ExplosionPool::Find();
    ASSERT_EQ(pool.Effects().size(), static_cast<std::size_t>(ExplosionPool::kPoolSize));
    // Puts effect i at x = i without stepping, so the effects get no time to finish. The next call
    // then has no idle one left and must take slot 0, while slot 1 keeps x = 1.
    for (int i = 0; i < ExplosionPool::kPoolSize; ++i) pool.PlayExplosion(Vector3(static_cast<float>(i), 0.f, 0.f));
    EXPECT_EQ(ActiveEffects(), 16);
    pool.PlayExplosion(Vector3(0.f, 0.f, 40.f));
    EXPECT_FLOAT_EQ(pool.Effects()[0]->transform().position().z, 40.f);
    EXPECT_FLOAT_EQ(pool.Effects()[1]->transform().position().x, 1.f);
}

TEST_F(GrenadeFlight, AfterTheSceneLoadsAgainAGrenadeStillShowsItsExplosion) {
    // After the load this pointer serves for comparison only; the pool it pointed to belonged to
    // the previous scene.
    ExplosionPool* first = ExplosionPool::Find();
    clients.engine().scenes().LoadNow(kScene);
    clients.Step();
    ExplosionPool* second = ExplosionPool::Find();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    const engine::Handle<Grenade> grenade(Throw(Vector3(0.f, 0.2f, 0.f), Vector3::zero));
    clients.RunFor(3.1f);
    EXPECT_FALSE(grenade);
    EXPECT_EQ(ActiveEffects(), 1);
}

// A peer's throw: its start is taken as no later than this client's clock, its direction as a unit one,
// and a value that is not finite drops the grenade.
TEST_F(GrenadeFlight, APeersThrowIsCappedAtTheClockNormalisedAndDroppedWhenBroken) {
    const double now = engine::net::Network::time();
    const int peer = 2;
    // Returns a handle because some of these grenades are expected to be gone after a step.
    auto make = [&](const Vector3& direction, double start) {
        engine::GameObject& go = engine::Instantiate(Grenade::kTemplateName, Vector3(0.f, 1.f, 0.f));
        Grenade& g = *go.GetComponent<Grenade>();
        g.Throw(Vector3(0.f, 1.f, 0.f), direction, start, peer, Team::Beta);
        return engine::Handle<Grenade>(g);
    };
    // A start a billion seconds ahead would put the explosion equally far off. Capped at now, the
    // fuse ends no later than now + timeToExplode.
    const auto future = make(Vector3::forward, now + 1.0e9);
    EXPECT_LE(future->DetonationTime(), now + future->timeToExplode + 1e-6);
    EXPECT_FALSE(future->IsMine());

    // Without normalising, the first throw would be 1000 times as fast and the z positions would
    // differ after a single step.
    const auto longThrow = make(Vector3::forward * 1000.f, now);
    const auto unitThrow = make(Vector3::forward, now);
    longThrow->transform().SetPosition(Vector3(-3.f, 1.f, 0.f));   // apart, so that they do not meet
    unitThrow->transform().SetPosition(Vector3(3.f, 1.f, 0.f));
    clients.Step();
    EXPECT_NEAR(longThrow->transform().position().z, unitThrow->transform().position().z, 1e-3f);

    // One broken value in the direction, then one in the start time. The infinite start is
    // dropped, not capped like the finite one above.
    const auto broken = make(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f), now);
    const auto never = make(Vector3::forward, std::numeric_limits<double>::infinity());
    clients.Step();
    EXPECT_FALSE(broken);
    EXPECT_FALSE(never);
}
