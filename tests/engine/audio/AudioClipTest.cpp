/*
 * Checks that AudioClip takes its format and length from a WAV file's header, refuses malformed
 * files with a message naming the file and the fault, and also loads a descriptor that has no WAV.
 * One fixture writes generated WAV bytes and a matching JSON descriptor into a temporary assets
 * folder, then loads them through Resources; the other reads the committed test assets. Load
 * failures arrive as AssetError, whose text the tests search for the expected parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using torvex::test::WavBytes;
using torvex::test::WavLayout;
namespace fs = std::filesystem;

namespace {

// Clips whose WAV files the test writes into a scratch assets folder of its own.
class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist before Write is used, because an ofstream does not create
        // directories.
        fs::create_directories(root / "Sounds");
        Resources::SetRoot(root.string());
    }
    // Writes Sounds/<name>.wav and its descriptor Sounds/<name>.json.
    void Write(const std::string& name, const std::vector<std::uint8_t>& wav) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it. Binary mode keeps the bytes unchanged.
        std::ofstream(root / "Sounds" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // The length of 99 is deliberately wrong for the files written here, so a clip that
        // trusted the descriptor over the header would be noticed.
        std::ofstream(root / "Sounds" / (name + ".json")) << "{ \"file\": \"Sounds/" << name << ".wav\", \"length\": 99 }";
    }
    std::string LoadError(const std::string& name) {
        try {
            Resources::Load<AudioClip>("Sounds/" + name);
        } catch (const AssetError& e) {
            return e.what();
        }
        // Returned when the load succeeds, so the caller's search for a fault fails.
        return "no error";
    }

    torvex::test::ClientHarness clients{1};
    torvex::test::TempFolder folder{"audio"};
    // Refers into the folder member, which must therefore stay declared above it.
    const fs::path& root = folder.path();
};

TEST_F(AudioClipFiles, LengthRateAndChannelsComeFromTheWavHeader) {
    // Length is frames divided by frequency, for example 11025 / 44100 = 0.25 s. Formats 3 and
    // 0xFFFE are the WAV codes for float and extensible. The three-byte chunk is there because
    // RIFF pads odd chunks to an even size, and a reader that missed the padding byte would not
    // find the data chunk.
    struct Case {
        const char* name;
        WavLayout layout;
        float length;
    } cases[] = {
        {"Mono16", {.frequency = 8000, .frames = 4000}, 0.5f},
        {"Stereo16", {.channels = 2, .frequency = 44100, .frames = 11025}, 0.25f},
        {"Mono8", {.frequency = 22050, .bitsPerSample = 8, .frames = 22050}, 1.f},
        {"Stereo24", {.channels = 2, .frequency = 48000, .bitsPerSample = 24, .frames = 12000}, 0.25f},
        {"Float32", {.format = 3, .frequency = 16000, .bitsPerSample = 32, .frames = 4000}, 0.25f},
        {"Extensible", {.format = 0xFFFE, .channels = 2, .frequency = 8000, .frames = 2000}, 0.25f},
        {"OddChunkBeforeData", {.frames = 800, .chunkBeforeData = "abc"}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, WavBytes(c.layout));
        auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
        EXPECT_FLOAT_EQ(clip->length(), c.length) << "the file wins over the descriptor's length";
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.layout.frequency));
        EXPECT_EQ(clip->channels(), c.layout.channels);
        EXPECT_EQ(clip->samples(), static_cast<int>(c.layout.frames));
        // Size in bytes, not samples: Stereo24 has 12000 frames of 2 channels at 3 bytes, which
        // makes 72000.
        EXPECT_EQ(clip->sampleData().size(), c.layout.frames * c.layout.channels * c.layout.bitsPerSample / 8u);
    }
}

TEST_F(AudioClipFiles, MalformedWavFilesAreErrorsNamingTheFileAndTheFault) {
    auto truncated = WavBytes({.frames = 100});
    // The header still declares the full size, so the data chunk now claims ten bytes more than
    // the file holds.
    truncated.resize(truncated.size() - 10);
    // Each case is paired with the text of its own fault, so being refused for another reason
    // fails the test. A block size of 3, for instance, cannot be shared evenly by two channels.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {"Empty", {}, "does not start with a RIFF/WAVE header"},
        {"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "does not start with a RIFF/WAVE header"},
        {"Truncated", truncated, "\"data\" chunk runs past the end of the file"},
        {"NoFormat", WavBytes({.writeFormat = false}), "has no fmt chunk"},
        {"NoData", WavBytes({.writeData = false}), "has no data chunk"},
        {"ShortFormat", WavBytes({.formatChunkSize = 12}), "fmt chunk is too short"},
        {"Adpcm", WavBytes({.format = 2, .bitsPerSample = 4}), "encoding 2 is neither PCM nor float"},
        {"TwelveBits", WavBytes({.bitsPerSample = 12, .blockAlignOverride = 2}), "PCM samples have 12 bits"},
        {"NoChannels", WavBytes({.channels = 0}), "has no channels"},
        {"ZeroRate", WavBytes({.frequency = 0}), "sample rate is 0"},
        {"WrongBlockSize", WavBytes({.channels = 2, .blockAlignOverride = 3}), "block size 3 does not match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        const std::string message = LoadError(c.name);
        EXPECT_NE(message.find(std::string(c.name) + ".json"), std::string::npos) << message;
        // The message has to name both the descriptor that was loaded and the WAV file it points
        // to.
        EXPECT_NE(message.find(std::string(c.name) + ".wav, which is not a usable WAV file"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

TEST_F(AudioClipFiles, AFileOutsideTheAssetsFolderIsRefused) {
    // The test creates no such WAV, and the expected message is about the path, so the location
    // has to be refused before a missing file is reported.
    std::ofstream(root / "Sounds" / "Escape.json") << R"({ "file": "../elsewhere.wav" })";
    EXPECT_NE(LoadError("Escape").find("must name a file inside the assets folder"), std::string::npos);
}

class AudioClipAssets : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TORVEX_TEST_ASSETS_DIR); }
    torvex::test::ClientHarness clients{1};
};

TEST_F(AudioClipAssets, LoadsACommittedWavAndALengthOnlyDescriptor) {
    auto click = Resources::Load<AudioClip>("Audio/Click");
    EXPECT_EQ(click->name(), "Click");
    EXPECT_FLOAT_EQ(click->length(), 0.125f);
    EXPECT_EQ(click->frequency(), 8000);
    EXPECT_EQ(click->bitsPerSample(), 16);

    // Without a WAV the clip still has a length, a rate and channels, but no file and no sample
    // data.
    auto silence = Resources::Load<AudioClip>("Audio/Silence");
    EXPECT_FLOAT_EQ(silence->length(), 1.5f);
    EXPECT_EQ(silence->frequency(), 22050);
    EXPECT_EQ(silence->channels(), 2);
    EXPECT_FALSE(silence->file().has_value());
    EXPECT_TRUE(silence->sampleData().empty());
}

TEST_F(AudioClipAssets, AMissingWavIsAnErrorNamingIt) {
    try {
        // The descriptor and the WAV it names are called differently, so the two checks below
        // cannot both be met by one name.
        Resources::Load<AudioClip>("Audio/MissingFile");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("MissingFile.json"), std::string::npos) << message;
        EXPECT_NE(message.find("NoSuchFile.wav, which is missing"), std::string::npos) << message;
    }
}

}  // namespace
