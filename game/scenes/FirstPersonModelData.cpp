/*
 * Fills weapon model data from asset files: LoadAll asks Resources for the whole folder, and Read
 * takes one file's fields from its reader. Sounds are resolved to audio clips during the read, so
 * users of the data never handle their paths.
 */
#include "game/scenes/FirstPersonModelData.h"

#include <algorithm>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace torvex {
namespace {

// A field that is left out keeps path empty, so the reference stays unset and nothing is loaded.
void ReadSound(engine::AssetReader& r, std::string_view field, engine::AssetRef<engine::AudioClip>& sound) {
    std::optional<std::string> path;
    r.Field(field, path);
    if (path) sound = engine::Resources::Load<engine::AudioClip>(*path);
}

}  // namespace

std::vector<engine::AssetRef<FirstPersonModelData>> FirstPersonModelData::LoadAll() {
    return engine::Resources::LoadAll<FirstPersonModelData>(kFolder);
}

void FirstPersonModelData::Read(engine::AssetReader& r) {
    weaponId = ReadWeaponId(r);
    r.Field("localPosition", localPosition);
    r.Each("clips", [&](engine::AssetReader& c) {
        Clip clip;
        c.Field("name", clip.name);
        c.Field("length", clip.length);
        if (clip.name.empty()) c.Fail("name", "must name the clip");
        // Finiteness needs its own test: NaN < 0 is false, so the range test alone would let NaN
        // through. A length of 0 passes.
        if (!engine::Mathf::IsFinite(clip.length) || clip.length < 0.f) c.Fail("length", "must be a number of seconds, 0 or more");
        // Compared before the push, or the clip would match itself.
        if (std::any_of(clips.begin(), clips.end(), [&](const Clip& other) { return other.name == clip.name; }))
            c.Fail("name", "repeats the clip \"" + clip.name + "\"");
        clips.push_back(std::move(clip));
    });
    ReadSound(r, "shotSound", shotSound);
    ReadSound(r, "shotSound2", shotSound2);
    ReadSound(r, "reloadSound", reloadSound);
    ReadSound(r, "readySound", readySound);
    ReadSound(r, "moveToReloadSound", moveToReloadSound);
    ReadSound(r, "pumpSound", pumpSound);
    ReadSound(r, "reloadOnceSound", reloadOnceSound);
    ReadSound(r, "reloadLastSound", reloadLastSound);
    r.Field("muzzleFlash", muzzleFlash);
    r.Field("shell", shell);
}

}  // namespace torvex
