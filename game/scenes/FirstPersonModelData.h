#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// What the first-person view model of one weapon is made of, one file per weapon under
// assets/FirstPersonModels/:
//   { "weaponId": "Shotgun", "localPosition": [0.2, -0.22, 0.45],
//     "clips": [ { "name": "Fire", "length": 0.25 }, { "name": "Pump", "length": 0.45 }, ... ],
//     "shotSound": "Sounds/Shot", "reloadSound": "Sounds/ReloadClick", "pumpSound": "Sounds/ReloadClick",
//     "muzzleFlash": true, "shell": true }
// Clip names follow the view model's naming rules (a name containing "fire" is the fire clip, "pump"
// the pump, "reloadonce" one shell of a shell-by-shell reload, ...); clips are known by their length.
// Sounds name audio assets and may be left out. "weaponId" is required; a clip without a name, with
// a repeated name or a length that is not a number of 0 or more is an error naming the file.
class FirstPersonModelData final : public engine::Asset {
public:
    static constexpr const char* kFolder = "FirstPersonModels";

    struct Clip {
        std::string name;
        float length = 0.f;
    };

    WeaponId weaponId = WeaponId::CQ16;
    engine::Vector3 localPosition{0.2f, -0.22f, 0.45f};   // under the view's holder, which follows the camera
    std::vector<Clip> clips;
    engine::AssetRef<engine::AudioClip> shotSound;
    engine::AssetRef<engine::AudioClip> shotSound2;
    engine::AssetRef<engine::AudioClip> reloadSound;
    engine::AssetRef<engine::AudioClip> readySound;
    engine::AssetRef<engine::AudioClip> moveToReloadSound;
    engine::AssetRef<engine::AudioClip> pumpSound;
    engine::AssetRef<engine::AudioClip> reloadOnceSound;
    engine::AssetRef<engine::AudioClip> reloadLastSound;
    bool muzzleFlash = false;
    bool shell = false;

    // Every file of the folder in file-name order.
    static std::vector<engine::AssetRef<FirstPersonModelData>> LoadAll();

    void Read(engine::AssetReader& reader) override;
};

}  // namespace torvex
