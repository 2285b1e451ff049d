/*
 * Drives the OpenAL backend through ordinary AudioSource calls and counts the voices it reports as
 * playing. SetUp selects the null driver, installs and opens the backend, then loads a real
 * one-second WAV, because a clip without samples gets no voice. A listener is created as well, so
 * that placed sources have something to be placed against.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// OpenAL Soft's output without a sound card, so that the device backend runs on any machine.
class OpenAlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, since OpenAL Soft chooses its driver from the environment. The
        // final 1 overrides a value that is already set.
        setenv("ALSOFT_DRIVERS", "null", 1);
        fs::create_directories(root / "Sounds");
        Resources::SetRoot(root.string());
        backend = &AudioBackend::Use<OpenAlAudioBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(error)) << error;
        const auto wav = torvex::test::WavBytes({.frequency = 8000, .frames = 8000});   // one second
        std::ofstream(root / "Sounds" / "tone.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(root / "Sounds" / "tone.json") << "{ \"file\": \"Sounds/tone.wav\" }";
        tone = Resources::Load<AudioClip>("Sounds/tone");
        auto& ear = GameObject::Create("Ear");
        ear.AddComponent<AudioListener>();
    }
    // gtest runs this even when the ASSERT in SetUp fails, so Close may follow an Open that did
    // not succeed. It also runs before the fixture's members are destroyed, while the client is
    // still there.
    void TearDown() override {
        if (backend) backend->Close();
    }

    AudioSource& Speaker(const Vector3& at) {
        auto& go = GameObject::Create("Speaker");
        go.transform().SetPosition(at);
        auto& source = go.AddComponent<AudioSource>();
        // The tests start each sound themselves, and the full spatial blend makes position count.
        source.playOnAwake = false;
        source.spatialBlend = 1.f;
        return source;
    }

    torvex::test::ClientHarness clients{1};
    torvex::test::TempFolder folder{"openal"};
    const fs::path& root = folder.path();
    OpenAlAudioBackend* backend = nullptr;
    AssetRef<AudioClip> tone;
};

TEST_F(OpenAlBackend, ManySoundsAtOnceEachGetAPlacedVoiceAndStopWithTheirSource) {
    std::vector<AudioSource*> speakers;
    // The speakers stand in a row five units ahead, with x from -12 to 11.
    for (int i = 0; i < 24; ++i) speakers.push_back(&Speaker(Vector3(static_cast<float>(i) - 12.f, 0.f, 5.f)));
    for (AudioSource* s : speakers) s->PlayOneShot(tone);
    speakers[0]->PlayOneShot(tone);   // a second voice of one source
    clients.Step();
    EXPECT_EQ(backend->playingVoices(), 25);
    speakers[0]->Stop();
    EXPECT_EQ(backend->playingVoices(), 23) << "both voices of the stopped source";
    // A paused voice leaves the count and returns on UnPause. No Step lies between these calls, so
    // each change must reach the backend at once.
    speakers[1]->Pause();
    EXPECT_EQ(backend->playingVoices(), 22);
    speakers[1]->UnPause();
    EXPECT_EQ(backend->playingVoices(), 23);
}

TEST_F(OpenAlBackend, BeyondItsVoicesASoundIsDroppedAndAClipWithoutSamplesPlaysNothing) {
    auto& source = Speaker(Vector3::zero);
    for (int i = 0; i < OpenAlAudioBackend::kMaxVoices + 5; ++i) source.PlayOneShot(tone);
    EXPECT_LE(backend->playingVoices(), OpenAlAudioBackend::kMaxVoices);
    // Frees the voices of the tones, so the zero below depends on the clip without samples alone.
    source.Stop();
    source.PlayOneShot(AudioClip::Create(1.f));
    EXPECT_EQ(backend->playingVoices(), 0);
}

}  // namespace
