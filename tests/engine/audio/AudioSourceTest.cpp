/*
 * Checks how an AudioSource starts, ends, pauses and loops over game time, and what it reports to
 * the backend. The fixture's clips have a length but no samples, and time moves only when a test
 * calls Step or Run on the harness. Many tests therefore count quarter-second frames until the
 * source falls silent. The null backend keeps a list of the sounds started in the current frame,
 * from which the position, volume and one-shot flag are read.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

constexpr float kQuarter = 0.25f;   // exact in binary, so game time lands on whole seconds

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& MakeSource(const Vector3& position = Vector3::zero) {
        auto& go = GameObject::Create("Speaker");
        go.transform().SetPosition(position);
        return go.AddComponent<AudioSource>();
    }
    // Frames of a quarter second while the source plays; -1 when it plays longer than `limit`.
    int QuartersPlaying(const AudioSource& source, int limit = 40) {
        int frames = 0;
        // Playing is tested before the limit, so a source that ends after exactly `limit` frames
        // still returns that count. The limit keeps a sound that never ends from hanging the test.
        while (source.isPlaying()) {
            if (frames == limit) return -1;
            clients.Step(kQuarter);
            ++frames;
        }
        return frames;
    }
    NullAudioBackend& backend() { return Engine::Current().Service<NullAudioBackend>(); }

    // Members are built in this order: the client has to exist before the clips below are
    // registered with Resources.
    ClientHarness clients{1};
    AssetRef<AudioClip> oneSecond = Resources::Adopt<AudioClip>("Sounds/OneSecond", AudioClip::Create(1.f));
    AssetRef<AudioClip> halfSecond = Resources::Adopt<AudioClip>("Sounds/HalfSecond", AudioClip::Create(0.5f));
};

TEST_F(AudioSourceTest, PlaysForExactlyTheClipLengthOfGameTime) {
    AudioSource& source = MakeSource();
    source.clip = oneSecond;
    source.Play();
    EXPECT_EQ(QuartersPlaying(source), 4);
    // After the end the time stays at the clip's length instead of returning to zero.
    EXPECT_FLOAT_EQ(source.time(), 1.f);

    source.clip = halfSecond;
    source.Play();
    EXPECT_EQ(QuartersPlaying(source), 2);
}

TEST_F(AudioSourceTest, PlayingTimeIsTheClipLengthOverThePitch) {
    struct Case {
        // One second over the size of the pitch, in quarters: pitch 2 gives 0.5 s or 2 frames, and
        // pitch 0.5 gives 2 s or 8. A negative pitch takes as long as its positive twin. Pitch 0
        // never reaches the end, so the count gives up with -1.
        float pitch;
        int quarters;
    } cases[] = {{1.f, 4}, {2.f, 2}, {0.5f, 8}, {-2.f, 2}, {0.f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = MakeSource();
        source.clip = oneSecond;
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_EQ(QuartersPlaying(source), c.quarters);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourcePlayingUntilTheLastEnds) {
    AudioSource& source = MakeSource();
    source.PlayOneShot(oneSecond);
    // Half of the one-second sound is left after these two frames, the same as the whole of the
    // clip started next.
    clients.Run(2, kQuarter);
    source.PlayOneShot(halfSecond);   // ends at the same moment as the first
    EXPECT_EQ(QuartersPlaying(source), 2);
    source.PlayOneShot(oneSecond);
    source.Stop();
    EXPECT_FALSE(source.isPlaying()) << "Stop silences one-shots too";
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndWrapsItsTime) {
    AudioSource& source = MakeSource();
    source.clip = halfSecond;
    source.loop = true;
    source.Play();
    // Seven quarters are 1.75 s: three full passes of 0.5 s, then 0.25 s into the fourth.
    clients.Run(7, kQuarter);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PausingHoldsTheRemainingTime) {
    AudioSource& source = MakeSource();
    source.clip = oneSecond;
    source.Play();
    clients.Run(2, kQuarter);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // These 2.5 s are longer than the whole clip, so if paused time counted, nothing would be
    // left. The remaining 0.5 s must still take two frames.
    clients.Run(10, kQuarter);
    source.UnPause();
    EXPECT_EQ(QuartersPlaying(source), 2);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceCannotPlay) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    AudioSource& source = MakeSource();
    source.clip = oneSecond;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Each of these two refused calls logs one warning, and disabling the source logs none, which
    // makes two in total.
    source.Play();
    source.PlayOneShot(oneSecond);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenEnabled) {
    auto& go = GameObject::Create("Ambience");
    // Deactivated before the component is added, so that the clip can be assigned before the
    // source is first enabled. The source starts without playOnAwake being set here, so it is on
    // by default.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = oneSecond;
    EXPECT_FALSE(source.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheNullBackendRecordsWhatStartedThisFrameWithPositionAndVolume) {
    AudioSource& source = MakeSource({1.f, 2.f, 3.f});
    source.SetVolume(0.5f);
    source.clip = oneSecond;
    // Opens a new frame, so that the list holds only the two sounds started below.
    clients.Step();
    source.Play();
    // The scale of a one-shot multiplies the source's own volume: 0.5 * 0.5 = 0.25.
    source.PlayOneShot(halfSecond, 0.5f);
    const auto& started = backend().startedThisFrame();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].clip, oneSecond);
    EXPECT_EQ(started[0].position, Vector3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(started[0].volume, 0.5f);
    EXPECT_FALSE(started[0].oneShot);
    EXPECT_EQ(started[1].clip->name(), "HalfSecond");
    EXPECT_FLOAT_EQ(started[1].volume, 0.25f);
    EXPECT_TRUE(started[1].oneShot);
    // Two sounds from one source count as one.
    EXPECT_EQ(backend().playingCount(), 1);
    clients.Step();
    EXPECT_TRUE(backend().startedThisFrame().empty()) << "a new frame starts a new list";
}

TEST_F(AudioSourceTest, PlayClipAtPointSoundsFromATemporaryObjectUntilTheClipEnds) {
    clients.Step();
    AudioSource::PlayClipAtPoint(halfSecond, {5.f, 0.f, -2.f}, 3.f);
    const auto& started = backend().startedThisFrame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].position, Vector3(5.f, 0.f, -2.f));
    EXPECT_FLOAT_EQ(started[0].volume, 1.f) << "volume is clamped";
    EXPECT_FLOAT_EQ(started[0].spatialBlend, 1.f);
    ASSERT_NE(GameObject::Find("One shot audio"), nullptr);
    // The half-second clip lasts two of these frames: after the first the temporary object still
    // sounds, and the second must remove it.
    clients.Step(kQuarter);
    EXPECT_EQ(backend().playingCount(), 1);
    clients.Step(kQuarter);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(backend().playingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    AudioSource& source = MakeSource();
    // The same number goes to both setters because their ranges differ: volume is held to 0..1 and
    // pitch to -3..3, so 9 reads back as 1 and 3.
    const struct {
        float set, volume, pitch;
    } cases[] = {{-1.f, 0.f, -1.f}, {0.4f, 0.4f, 0.4f}, {2.f, 1.f, 2.f}, {9.f, 1.f, 3.f}, {-9.f, 0.f, -3.f}};
    for (const auto& c : cases) {
        source.SetVolume(c.set);
        source.SetPitch(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(source.pitch(), c.pitch) << c.set;
    }
}

}  // namespace
