/*
 * Checks which sounds SoundManager really starts when its static Play functions are called: limits
 * from the source pool, pump slots, distance, spacing in time and absent clips. The fixture builds
 * a manager with known clips over the first-person models, and the tests count starts through the
 * null audio backend. Those counts cover one frame only, so they must be read before the next
 * step. Footsteps are the exception in timing: they are requested in one frame and heard after the
 * following step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/character/weapons/SoundManager.h"
#include "game/scenes/GameSetup.h"
#include "tests/game/character/weapons/ViewModelFixture.h"

using namespace torvex;
using engine::Vector3;

namespace {

// A match scene's sound manager with a camera at the origin, a pump-action and a plain weapon among
// the first-person models, and a clip of its own length for every kind of sound.
class SoundManagerTest : public test::ViewModelTest {
public:
    // The order matters: the base SetUp creates the holder that the models and the manager refer
    // to, and the manager's object stays inactive until its fields are filled, so it wakes with
    // its clips and weapon parent in place.
    void SetUp() override {
        GameSetup::RegisterAll();
        ViewModelTest::SetUp();
        MakeModel(WeaponId::Shotgun, {{"Fire", 0.1f}}, {.pumpSound = true});
        MakeModel(WeaponId::CQ16, {{"Fire", 0.1f}});
        auto& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        auto& go = engine::GameObject::Create("SoundManager");
        go.SetActive(false);
        manager = &go.AddComponent<SoundManager>();
        manager->_fpsWeaponParent = engine::Handle<engine::GameObject>(holder);
        manager->_oneShotTemplate = "OneShotAudio";
        manager->_footStepSounds = {Clip(), Clip(), Clip()};
        // The explosion lasts 1 s, twice the default clip, so all pool sources stay busy while a
        // test fills them within one frame.
        manager->_explosionSound = Clip(1.f);
        manager->_grenadeTouchSound = Clip();
        manager->_gruntSounds = {Clip()};
        manager->_playerHitSounds = {Clip()};
        manager->_playerDeathGrunts = {Clip()};
        manager->_wallHitSounds = {Clip()};
        go.SetActive(true);
    }

    static SoundManager::Clip Clip(float seconds = 0.5f) { return engine::AudioClip::Create(seconds); }

    int Playing() const {
        int n = 0;
        for (const auto& source : manager->Pool()) n += source->isPlaying();
        return n;
    }
    // Sounds the pool started in the current frame.
    static int Started() {
        // The cast relies on the null backend being the current one.
        return static_cast<int>(static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Current()).startedThisFrame().size());
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, WithAllTwentySourcesBusyFurtherSoundsAreSilentUntilOneEnds) {
    ASSERT_EQ(manager->Pool().size(), static_cast<std::size_t>(SoundManager::PoolSize));
    for (int i = 0; i < SoundManager::PoolSize; ++i) SoundManager::PlayExplosion(Vector3(1.f, 0.f, 0.f));
    EXPECT_EQ(Playing(), 20);
    EXPECT_EQ(Started(), 20);
    SoundManager::PlayExplosion(Vector3::zero);
    EXPECT_EQ(Started(), 20) << "the 21st finds no free source and is dropped";
    // 1.1 s outlasts the 1 s explosion clip, so every source has finished.
    clients.RunFor(1.1f);
    EXPECT_EQ(Playing(), 0);
    SoundManager::PlayExplosion(Vector3::zero);
    EXPECT_EQ(Playing(), 1) << "a source is free again once its sound ended";
}

TEST_F(SoundManagerTest, NinePumpShotsWithinTheDelayScheduleEightPumpsAndAPlainShotNone) {
    // Nine shots meet eight pump slots, so the ninth shot's pump is not scheduled. The plain
    // weapon's model has no pump clip and takes no slot.
    for (int i = 0; i < 9; ++i) SoundManager::PlayShotSound(WeaponId::Shotgun, Vector3::zero);
    SoundManager::PlayShotSound(WeaponId::CQ16, Vector3::zero);
    EXPECT_EQ(manager->ScheduledPumpSounds(), SoundManager::kPumpSlots);
    clients.RunFor(0.1f);
    EXPECT_EQ(manager->ScheduledPumpSounds(), 8) << "not yet: the pump follows 0.2 s after the shot";
    // Started sees a single frame, so the pumps are summed frame by frame; one look at the end
    // would miss them.
    int pumps = 0;
    for (int frame = 0; frame < 20; ++frame) {
        clients.Step();
        pumps += Started();
    }
    EXPECT_EQ(pumps, 8);
    EXPECT_EQ(manager->ScheduledPumpSounds(), 0);
}

TEST_F(SoundManagerTest, TwoHitsWithinTwoSecondsPlayTwoBodyHitsButOneGrunt) {
    clients.RunFor(2.1f);   // no grunt sounds in the first 2 s of the application
    SoundManager::PlayHitAndGrunt(Vector3::zero);
    EXPECT_EQ(Started(), 2) << "a body hit and a grunt";
    // Only 1 s has passed since the first grunt, less than the 2 s that grunts keep between them;
    // body hits have no such gap.
    clients.RunFor(1.f);
    SoundManager::PlayHitAndGrunt(Vector3::zero);
    EXPECT_EQ(Started(), 1) << "the body hit alone";
}

TEST_F(SoundManagerTest, AWallHitSoundsNearerThanFiveUnitsOnly) {
    struct Case {
        float distance;
        // The limit itself is silent: 4.9 is heard, 5 is not. With the camera at the origin, z is
        // the distance.
        int sounds;
    } const cases[] = {{4.9f, 1}, {5.f, 0}, {7.f, 0}};
    for (const Case& c : cases) {
        // A new frame clears the starts counted for the case before.
        clients.Step();
        SoundManager::PlayWallHitSound(Vector3(0.f, 0.f, c.distance));
        EXPECT_EQ(Started(), c.sounds) << c.distance;
    }
}

TEST_F(SoundManagerTest, TheNearestFootstepOfAFrameWinsAndRemoteOnesKeepTheirSpacing) {
    clients.Step();
    SoundManager::PlayFootstep(Vector3(0.f, 0.f, 9.f), false);
    // The nearest request stands between two farther ones, so neither taking the first nor taking
    // the last would pass.
    SoundManager::PlayFootstep(Vector3(0.f, 0.f, 3.f), false);
    SoundManager::PlayFootstep(Vector3(0.f, 0.f, 6.f), false);
    clients.Step();
    const auto& started = static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Current()).startedThisFrame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FLOAT_EQ(started[0].position.z, 3.f);
    SoundManager::PlayFootstep(Vector3(0.f, 0.f, 3.f), false);
    clients.Step();
    EXPECT_EQ(Started(), 0) << "a remote footstep within 0.2 s of the last is dropped";
    // The flag marks the local player's own step, which is exempt from the 0.2 s spacing.
    SoundManager::PlayFootstep(Vector3(0.f, 0.f, 3.f), true);
    clients.Step();
    EXPECT_EQ(Started(), 1) << "the local player's own never is";
}

TEST_F(SoundManagerTest, FewerFootstepClipsThanTheOrderReadsOrNoGruntsPlayNothing) {
    // Entries of the order that point past the list stay silent but still use up their turn, so 16
    // requests give only the 6 that read clip 0.
    manager->_footStepSounds.resize(1);   // the order reads clips 0, 1, 0, 2, ...
    manager->_gruntSounds.clear();
    manager->_playerHitSounds.clear();
    int steps = 0;
    for (int i = 0; i < 16; ++i) {
        SoundManager::PlayFootstep(Vector3::zero, true);
        clients.Step();
        steps += Started();
    }
    EXPECT_EQ(steps, 6) << "clip 0 comes 6 times in the 16 of the order";
    // Waiting past the first 2 s makes the empty lists the only reason for silence.
    clients.RunFor(2.1f);
    SoundManager::PlayHitAndGrunt(Vector3::zero);
    EXPECT_EQ(Started(), 0);
}

TEST_F(SoundManagerTest, NothingWhileTheManagerIsDisabledOrGone) {
    manager->SetEnabled(false);
    SoundManager::PlayExplosion(Vector3::zero);
    SoundManager::PlayShotSound(WeaponId::Shotgun, Vector3::zero);
    EXPECT_EQ(Started(), 0);
    // After this the manager pointer dangles, so only static functions are used. The last two
    // calls have no expectation: the test passes if they return without a manager.
    engine::Object::DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager::PlayExplosion(Vector3::zero);
    SoundManager::PlayFootstep(Vector3::zero, true);
}

}  // namespace
