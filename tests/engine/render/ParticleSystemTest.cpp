/*
 * Checks how many particles a ParticleSystem holds as game time passes, and when it reports that
 * it is playing or emitting. Each test sets up a system, starts it by Emit, Play or playOnAwake,
 * and steps the client in quarter seconds so that births and deaths fall on exact times.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

constexpr float kQuarter = 0.25f;   // exact in binary, so game time lands on whole seconds

class ParticleSystemTest : public ::testing::Test {
protected:
    // Set up while inactive, so that playOnAwake sees the values.
    ParticleSystem& Make(bool playOnAwake, float lifetime) {
        auto& go = GameObject::Create("Sparks");
        go.SetActive(false);
        auto& system = go.AddComponent<ParticleSystem>();
        system.playOnAwake = playOnAwake;
        system.startLifetime = lifetime;
        go.SetActive(true);
        return system;
    }
    ClientHarness clients{1};
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveExactlyTheirLifetime) {
    ParticleSystem& system = Make(false, 1.f);
    system.Emit(5);
    EXPECT_EQ(system.particleCount(), 5);
    // After 3 * 0.25 = 0.75 s the particles still live; the next step brings them to exactly 1 s,
    // and that already ends them.
    clients.Run(3, kQuarter);
    EXPECT_EQ(system.particleCount(), 5);
    clients.Step(kQuarter);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying()) << "a burst does not start the system";
}

TEST_F(ParticleSystemTest, BurstsNeverExceedMaxParticles) {
    ParticleSystem& system = Make(false, 1.f);
    system.maxParticles = 8;
    system.Emit(5);
    system.Emit(5);
    // The second burst has room for only 3 of its 5. A negative count, below, neither adds nor
    // removes.
    EXPECT_EQ(system.particleCount(), 8);
    system.Emit(-3);
    EXPECT_EQ(system.particleCount(), 8);
}

TEST_F(ParticleSystemTest, AOneShotSystemEmitsForItsDurationThenStopsWhenItsParticlesDie) {
    ParticleSystem& system = Make(false, 0.5f);
    system.loop = false;
    system.duration = 1.f;
    system.emissionRate = 8.f;
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    // Each step emits 8 * 0.25 = 2 particles, and with a lifetime of 0.5 s the last two steps'
    // worth remains: 4.
    clients.Run(4, kQuarter);   // one second of emission: 8 particles, those of the last half second alive
    EXPECT_FALSE(system.isEmitting());
    EXPECT_EQ(system.particleCount(), 4);
    EXPECT_TRUE(system.isPlaying()) << "its particles are still out";
    clients.Run(2, kQuarter);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesAndClearRemovesThem) {
    ParticleSystem& system = Make(true, 2.f);
    system.emissionRate = 4.f;
    clients.Run(4, kQuarter);
    const int emitted = system.particleCount();
    EXPECT_EQ(emitted, 4);
    system.Stop();
    // Unlike a one-shot that runs out, a stopped system no longer counts as playing even with
    // particles alive.
    EXPECT_FALSE(system.isPlaying());
    // This makes 1.5 s in total, still short of the 2 s lifetime of even the oldest particle.
    clients.Run(2, kQuarter);
    EXPECT_EQ(system.particleCount(), emitted) << "no more emission, nothing died yet";
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
}

}  // namespace
