// gen_sounds: writes the game's synthesised sound effects (mono, 22050 Hz, 16-bit) and their clip
// descriptors into <assets>/Sounds/. Run it after changing a recipe and commit what it writes:
//
//   gen_sounds [ASSETS_DIR]      (default: the repository's assets/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/gen_sounds/SoundSynth.h"
#include "tools/gen_sounds/WavWriter.h"

namespace {

using torvex::tools::SoundSynth;

// Given to both the synth and the writer; if the two differed, the sounds would play at another
// pitch and length.
constexpr int kFrequency = 22050;

// The name becomes the file name of both the WAV and its descriptor, so two recipes must not share
// one.
struct Recipe {
    const char* name;
    std::function<std::vector<float>(SoundSynth&)> make;
};

// A footstep of another ground: the noise cut at `cutoffHz` over a thump at `thumpHz`.
std::vector<float> Step(SoundSynth& s, float cutoffHz, float thumpHz) {
    auto out = s.Silence(0.14f);
    s.AddNoise(out, 0.f, 0.14f, 0.025f, 1.f);
    // Filtering comes before the thump is added, so the cutoff shapes the noise alone.
    s.LowPass(out, cutoffHz);
    s.AddTone(out, 0.f, 0.08f, thumpHz, thumpHz * 0.65f, 0.02f, 0.3f);
    // Scaling comes last because the mixed parts can add up to more than 1, which the writer would
    // clip. The peak also sets how loud a sound is against the others: 0.5 here, 0.9 for the shot.
    SoundSynth::Normalise(out, 0.5f);
    return out;
}

// A short voiced grunt falling from `fromHz` to `toHz`, with its overtone and some breath.
std::vector<float> Voice(SoundSynth& s, float seconds, float fromHz, float toHz) {
    auto out = s.Silence(seconds);
    // The fades are fractions of the length, so a longer grunt keeps its shape: 0.32 s fades with
    // 0.144 s, 0.7 s with 0.315 s.
    s.AddTone(out, 0.f, seconds, fromHz, toHz, seconds * 0.45f, 1.f);
    // Doubling both ends keeps the overtone an octave above the voice for the whole fall. It fades
    // sooner, so the grunt grows duller towards its end.
    s.AddTone(out, 0.f, seconds, fromHz * 2.f, toHz * 2.f, seconds * 0.3f, 0.4f);
    s.AddNoise(out, 0.f, seconds, seconds * 0.3f, 0.15f);
    // Unlike in the steps and thuds, the filter runs after everything is mixed and softens the
    // tones as well as the breath.
    s.LowPass(out, 1800.f);
    SoundSynth::Normalise(out, 0.7f);
    return out;
}

// A bullet into a body: a dull slap.
std::vector<float> Thud(SoundSynth& s, float seconds, float cutoffHz, float thumpHz) {
    auto out = s.Silence(seconds);
    s.AddNoise(out, 0.f, seconds, seconds * 0.25f, 1.f);
    s.LowPass(out, cutoffHz);
    // For a thump of 180 Hz the tone falls to 108 Hz; added after the filter, it keeps its full
    // strength even with a low cutoff.
    s.AddTone(out, 0.f, seconds, thumpHz, thumpHz * 0.6f, seconds * 0.3f, 0.6f);
    SoundSynth::Normalise(out, 0.6f);
    return out;
}

// A bullet into a wall: a crack and a short whine.
std::vector<float> Ricochet(SoundSynth& s, float fromHz, float toHz) {
    auto out = s.Silence(0.25f);
    s.AddNoise(out, 0.f, 0.05f, 0.01f, 0.8f);
    // The whine starts 0.02 s in, while the crack is still fading, and ends at 0.22 s, inside the
    // 0.25 s buffer. Nothing is filtered, so the crack stays bright.
    s.AddTone(out, 0.02f, 0.2f, fromHz, toHz, 0.06f, 0.5f);
    SoundSynth::Normalise(out, 0.55f);
    return out;
}

// The position in this list decides the seed: Shot gets 1, DryFire 2, Footstep2 8. Moving or
// removing an entry changes the noise of those after it.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"Shot",
         [](SoundSynth& s) {
             auto out = s.Silence(0.3f);
             s.AddNoise(out, 0.f, 0.3f, 0.05f, 1.f);
             s.LowPass(out, 4000.f);
             s.AddTone(out, 0.f, 0.2f, 140.f, 60.f, 0.06f, 0.7f);   // the thump under the crack
             SoundSynth::Normalise(out, 0.9f);
             return out;
         }},
        {"DryFire",
         [](SoundSynth& s) {
             auto out = s.Silence(0.06f);
             s.AddNoise(out, 0.f, 0.02f, 0.003f, 0.6f);
             s.AddTone(out, 0.f, 0.05f, 2400.f, 2000.f, 0.008f, 0.5f);
             SoundSynth::Normalise(out, 0.6f);
             return out;
         }},
        {"ReloadClick",
         [](SoundSynth& s) {
             auto out = s.Silence(0.22f);
             // Two clicks from one generator: the second burst carries on where the first stopped,
             // so their noise differs. The second ends at 0.17 s, within the buffer.
             for (float at : {0.f, 0.12f}) {
                 s.AddNoise(out, at, 0.03f, 0.004f, 0.7f);
                 s.AddTone(out, at, 0.05f, 1500.f, 1100.f, 0.01f, 0.4f);
             }
             SoundSynth::Normalise(out, 0.7f);
             return out;
         }},
        {"Footstep",
         [](SoundSynth& s) {
             auto out = s.Silence(0.14f);
             s.AddNoise(out, 0.f, 0.14f, 0.025f, 1.f);
             s.LowPass(out, 700.f);
             // Not the same as Step(s, 700.f, 110.f), whose thump would end at 71.5 Hz instead of
             // 70; swapping it in would change the written file.
             s.AddTone(out, 0.f, 0.08f, 110.f, 70.f, 0.02f, 0.3f);
             SoundSynth::Normalise(out, 0.5f);
             return out;
         }},
        {"Explosion",
         [](SoundSynth& s) {
             auto out = s.Silence(1.2f);
             // The buffer lasts four decay times, so the noise is down to about 2% when it ends
             // and stops without an audible cut.
             s.AddNoise(out, 0.f, 1.2f, 0.3f, 1.f);
             s.LowPass(out, 900.f);
             s.AddTone(out, 0.f, 1.f, 70.f, 35.f, 0.35f, 0.8f);
             SoundSynth::Normalise(out, 0.95f);
             return out;
         }},
        {"HitMarker",
         [](SoundSynth& s) {
             auto out = s.Silence(0.09f);
             // Made without noise, so its samples do not depend on the seed.
             s.AddTone(out, 0.f, 0.09f, 1900.f, 1900.f, 0.03f, 1.f);
             SoundSynth::Normalise(out, 0.6f);
             return out;
         }},
        {"Pickup",
         [](SoundSynth& s) {
             auto out = s.Silence(0.26f);
             s.AddTone(out, 0.f, 0.12f, 660.f, 660.f, 0.1f, 1.f);
             // The second note, half as high again as the first, enters 0.02 s before the first
             // ends and runs to the end of the buffer.
             s.AddTone(out, 0.1f, 0.16f, 990.f, 990.f, 0.08f, 1.f);
             SoundSynth::Normalise(out, 0.6f);
             return out;
         }},
        // The combat sounds placed in the world; new recipes go last so that the seeds above stay.
        {"Footstep2", [](SoundSynth& s) { return Step(s, 600.f, 95.f); }},
        {"Footstep3", [](SoundSynth& s) { return Step(s, 820.f, 125.f); }},
        {"Grunt1", [](SoundSynth& s) { return Voice(s, 0.32f, 190.f, 120.f); }},
        {"Grunt2", [](SoundSynth& s) { return Voice(s, 0.28f, 230.f, 150.f); }},
        {"DeathGrunt", [](SoundSynth& s) { return Voice(s, 0.7f, 210.f, 80.f); }},
        {"BodyHit1", [](SoundSynth& s) { return Thud(s, 0.12f, 1200.f, 180.f); }},
        {"BodyHit2", [](SoundSynth& s) { return Thud(s, 0.1f, 1500.f, 150.f); }},
        {"WallHit1", [](SoundSynth& s) { return Ricochet(s, 3200.f, 1800.f); }},
        {"WallHit2", [](SoundSynth& s) { return Ricochet(s, 2600.f, 2100.f); }},
        {"GrenadeBounce",
         [](SoundSynth& s) {
             auto out = s.Silence(0.12f);
             s.AddTone(out, 0.f, 0.12f, 900.f, 850.f, 0.02f, 0.8f);
             s.AddNoise(out, 0.f, 0.03f, 0.005f, 0.4f);
             SoundSynth::Normalise(out, 0.6f);
             return out;
         }},
    };
    return recipes;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(TORVEX_ASSETS_DIR);
    const fs::path folder = assets / "Sounds";
    // With an error code the call reports failure here instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "gen_sounds: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Starts at 1 because the synth turns a seed of 0 into 1, which would give the first two
    // recipes the same noise.
    std::uint32_t seed = 1;
    for (const Recipe& recipe : Recipes()) {
        SoundSynth synth(kFrequency, seed++);   // each sound its own noise, independent of the others' lengths
        const std::vector<float> samples = recipe.make(synth);
        std::string problem;
        const std::string name = recipe.name;
        // The first failure ends the run with exit code 1; sounds written before it stay on disk.
        if (!torvex::tools::WavWriter::Write((folder / (name + ".wav")).string(), samples, kFrequency, problem)) {
            std::fprintf(stderr, "gen_sounds: %s\n", problem.c_str());
            return 1;
        }
        std::ofstream descriptor(folder / (name + ".json"), std::ios::trunc);
        // The path is relative to the assets folder, as in { "file": "Sounds/Shot.wav" }. The name
        // goes in unescaped, so it must hold no quotes or backslashes.
        descriptor << "{ \"file\": \"Sounds/" << name << ".wav\" }\n";
        if (!descriptor) {
            std::fprintf(stderr, "gen_sounds: could not write the descriptor of %s\n", name.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", name.c_str(), static_cast<double>(samples.size()) / kFrequency);
    }
    return 0;
}
