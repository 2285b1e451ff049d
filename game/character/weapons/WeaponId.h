#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class AssetReader;
}

namespace torvex {

// The weapons of the game. The values are stored and sent over the network, so they never change;
// 15 is not used.
enum class WeaponId : std::uint8_t {
    CQ16 = 0,
    Carbine = 1,
    AMRifle = 2,
    SCRifle = 3,
    PDR = 4,
    Shotgun = 5,
    Knife = 6,
    Pistol = 7,
    Pistol2 = 8,
    TwoPistols = 9,
    Smg = 10,
    ShotgunRound = 11,
    QK = 12,
    Sniper = 13,
    Slugger = 14,
    Blaster = 16,
    HMG = 17,
};

// The identifier's name as data files write it ("Shotgun"), and back; none for an unknown name.
std::string_view WeaponIdName(WeaponId id);
std::optional<WeaponId> WeaponIdFromName(std::string_view name);
// Whether a number read from outside is one of the identifiers.
bool IsWeaponId(int value);
// The required "weaponId" field of a weapon data file, by name; a missing or unknown name fails the read.
WeaponId ReadWeaponId(engine::AssetReader& reader);

}  // namespace torvex
