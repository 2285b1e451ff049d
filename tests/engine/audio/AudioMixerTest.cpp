/*
 * Checks how voices are summed into interleaved stereo, how a position becomes left and right
 * gains, and how clips are decoded to mono floats. The mixing tests feed constant sample buffers
 * straight to the mixer, so each expected output is a small sum. The decoding fixture instead
 * writes a WAV and its JSON description into a temporary folder and loads them through Resources.
 * The last test reads the game's own assets and needs TORVEX_ASSETS to be set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A constant signal makes the expected sum independent of how far a voice has already played.
AudioMixer::Samples Constant(float value, std::size_t count) {
    return std::make_shared<const std::vector<float>>(count, value);
}

// Mixes `frames` stereo frames and returns them.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    // Two floats per frame, left then right. The filler 123 lies outside the clamped output range,
    // so a sample that Mix leaves unwritten shows up in the expectations.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 123.f);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, VoicesAddUpScaledByTheirVolumeAndGainsAndClampToFullScale) {
    AudioMixer mixer(8000);
    // Voice 1 gives 0.25 on the left and 0.25 * 0.5 = 0.125 on the right. Voice 2 gives 0.5 * 0.5
    // = 0.25 on both sides, since it is played without explicit gains.
    mixer.Play(1, Constant(0.25f, 100), 1.f, false, {1.f, 0.5f});
    mixer.Play(2, Constant(0.5f, 100), 0.5f, false);
    auto out = MixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.125f + 0.25f);

    // The first two voices have used only 4 of their 100 frames and still sound, so the left sum
    // before clamping is 0.25 + 0.25 + 0.9 + 0.9 = 2.3.
    mixer.Play(3, Constant(0.9f, 100), 1.f, false);
    mixer.Play(4, Constant(0.9f, 100), 1.f, false);
    out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.f) << "the sum is clamped, not wrapped";
}

TEST(AudioMixer, OneShotsEndAndAreDroppedWhileLoopsWrapUntilStopped) {
    AudioMixer mixer(8000);
    // The one-shot lasts three frames and ends in the middle of the five-frame mix: 0.5 + 0.25
    // three times, then 0.25 alone. The two-sample loop has to wrap at frames 2 and 4 to fill the
    // rest.
    mixer.Play(1, Constant(0.5f, 3), 1.f, false);
    mixer.Play(2, Constant(0.25f, 2), 1.f, true);
    auto out = MixFrames(mixer, 5);
    const float left[] = {0.75f, 0.75f, 0.75f, 0.25f, 0.25f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(2 * i)], left[i]) << "frame " << i;
    EXPECT_EQ(mixer.voiceCount(), 1) << "the finished one-shot is gone, the loop goes on";

    // Pausing must silence the loop without dropping it, or the resumed voice would have nothing
    // to play.
    mixer.Pause(2, true);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.f);
    mixer.Pause(2, false);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f);
    mixer.Stop(2);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.f) << "silence writes zeros over the buffer";
}

TEST(AudioMixer, SetGainsPlacesEveryVoiceOfItsOwnerOnly) {
    AudioMixer mixer(8000);
    mixer.Play(1, Constant(0.5f, 10), 1.f, false);
    mixer.Play(1, Constant(0.5f, 10), 1.f, false);
    mixer.Play(2, Constant(0.5f, 10), 1.f, false);
    // Both voices of owner 1 move fully to the right. The left keeps only owner 2's 0.5, while the
    // right sums to 1.5 and is clamped to 1.
    mixer.SetGains(1, {0.f, 1.f});
    const auto out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 1.f);
}

TEST(AudioMixer, PlaceFallsOffBeyondMinDistancePansByDirectionAndBlendsToUnplaced) {
    // The listener sits at the origin with +x as its right. The cases use a min distance of 1 and
    // a max of 10, and the gain is min over distance: 1 / 4 = 0.25 at four units, and 1 / 10 = 0.1
    // at a hundred, because the distance is held at the max. At distance zero there is no
    // direction to pan by, and both sides must get full gain.
    const Vector3 ear = Vector3::zero, right = Vector3::right;
    struct Case {
        const char* what;
        Vector3 at;
        float blend;
        float left, right;
    } cases[] = {
        {"inside min distance, ahead", {0.f, 0.f, 0.5f}, 1.f, 1.f, 1.f},
        {"four times min distance, ahead", {0.f, 0.f, 4.f}, 1.f, 0.25f, 0.25f},
        {"beyond max distance counts as max", {0.f, 0.f, 100.f}, 1.f, 0.1f, 0.1f},
        {"hard right", {1.f, 0.f, 0.f}, 1.f, 0.f, 1.f},
        {"hard left", {-1.f, 0.f, 0.f}, 1.f, 1.f, 0.f},
        {"unplaced ignores place", {-4.f, 0.f, 0.f}, 0.f, 1.f, 1.f},
        {"on the listener", {0.f, 0.f, 0.f}, 1.f, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        const StereoGains g = AudioMixer::Place(c.at, c.blend, 1.f, 10.f, ear, right, 1.f);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.what;
    }
    // Distance 2 gives 1 / 2, and the volume of 0.5 halves that again to 0.25.
    const StereoGains half = AudioMixer::Place({0.f, 0.f, 2.f}, 1.f, 1.f, 10.f, ear, right, 0.5f);
    EXPECT_NEAR(half.left, 0.25f, 1e-5f) << "the volume (master included) scales both sides";
}

// Clips decoded from WAV files written into a scratch assets folder.
class AudioMixerDecode : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "Sounds");
        Resources::SetRoot(root.string());
    }
    // Each clip its own file: a loaded path stays cached.
    AssetRef<AudioClip> Clip(const torvex::test::WavLayout& layout) {
        std::string name = "clip";
        name += std::to_string(++made);
        const auto wav = torvex::test::WavBytes(layout);
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before Load reads the file. The same holds for the JSON below, whose path is relative to
        // the resource root.
        std::ofstream(root / "Sounds" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(root / "Sounds" / (name + ".json")) << "{ \"file\": \"Sounds/" << name << ".wav\" }";
        return Resources::Load<AudioClip>("Sounds/" + name);
    }
    int made = 0;
    torvex::test::ClientHarness clients{1};
    torvex::test::TempFolder folder{"mixer"};
    // Bound from folder, so folder must stay declared above it.
    const fs::path& root = folder.path();
};

TEST_F(AudioMixerDecode, AveragesChannelsAndResamplesToTheOutputRate) {
    // Every byte of the test WAV's data is 0x40.
    const struct {
        // The 16-bit sample is 0x4040 = 16448, about 0.502 of full scale. 8-bit WAV samples are
        // unsigned around 128, so 64 becomes -0.5. The float row reads 0x40404040 as about 3.004,
        // which Decode must pass on without clamping.
        torvex::test::WavLayout layout;
        float sample;
    } cases[] = {
        {{.channels = 2, .frequency = 8000, .bitsPerSample = 16, .frames = 800}, 16448.f / 32768.f},
        {{.channels = 1, .frequency = 8000, .bitsPerSample = 8, .frames = 800}, (64.f - 128.f) / 128.f},
        {{.format = 3, .channels = 1, .frequency = 8000, .bitsPerSample = 32, .frames = 800}, 3.00392127f},
    };
    for (const auto& c : cases) {
        const auto clip = Clip(c.layout);
        const std::vector<float> same = AudioMixer::Decode(*clip, 8000);
        ASSERT_EQ(same.size(), 800u);
        EXPECT_NEAR(same[10], c.sample, 1e-5f) << c.layout.bitsPerSample << " bits";
        // Twice the rate gives twice the 800 frames. Output frame 501 falls at source frame 250.5,
        // between two samples, and a constant signal must keep its value there.
        const std::vector<float> doubled = AudioMixer::Decode(*clip, 16000);
        EXPECT_EQ(doubled.size(), 1600u);
        EXPECT_NEAR(doubled[501], c.sample, 1e-5f);
    }
    EXPECT_TRUE(AudioMixer::Decode(*AudioClip::Create(1.f), 8000).empty()) << "a clip without samples decodes to nothing";
}

// The sounds that tools/gen_sounds writes into the game's assets are usable clips: mono, 22050 Hz,
// 16-bit, short and not silent.
TEST(GeneratedSounds, EveryCommittedSoundLoadsAsAShortMonoClip) {
    const char* assets = std::getenv("TORVEX_ASSETS");
    // ASSERT leaves the test here when the variable is unset, so SetRoot is not given a null
    // pointer.
    ASSERT_TRUE(assets) << "ctest sets TORVEX_ASSETS to the game's assets folder";
    torvex::test::ClientHarness clients{1};
    Resources::SetRoot(assets);
    int count = 0;
    for (const char* name : {"Shot", "DryFire", "ReloadClick", "Footstep", "Explosion", "HitMarker", "Pickup"}) {
        const auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + name);
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_EQ(clip->bitsPerSample(), 16) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 1.5f) << name;
        // The peak is taken from absolute values, as a waveform swings both ways. Decoding at
        // 22050, the rate expected above, avoids resampling that could alter it.
        float loudest = 0.f;
        for (float s : AudioMixer::Decode(*clip, 22050)) loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.3f) << name;
        ++count;
    }
    EXPECT_EQ(count, 7);
}
