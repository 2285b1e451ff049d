/*
 * Translates weapon identifiers to and from their data file names and checks raw numbers against
 * them. Every lookup walks the one table below, so an identifier without a row there counts as
 * unknown everywhere. ReadWeaponId builds on the name lookup to read the field from a data file.
 */
#include "game/character/weapons/WeaponId.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/AssetReader.h"

namespace torvex {
namespace {
// A new identifier needs a row here and a larger array size.
constexpr std::array<std::pair<WeaponId, std::string_view>, 17> kNames{{
    {WeaponId::CQ16, "CQ16"},       {WeaponId::Carbine, "Carbine"},     {WeaponId::AMRifle, "AMRifle"},
    {WeaponId::SCRifle, "SCRifle"}, {WeaponId::PDR, "PDR"},             {WeaponId::Shotgun, "Shotgun"},
    {WeaponId::Knife, "Knife"},     {WeaponId::Pistol, "Pistol"},       {WeaponId::Pistol2, "Pistol2"},
    {WeaponId::TwoPistols, "TwoPistols"}, {WeaponId::Smg, "Smg"},       {WeaponId::ShotgunRound, "ShotgunRound"},
    {WeaponId::QK, "QK"},           {WeaponId::Sniper, "Sniper"},       {WeaponId::Slugger, "Slugger"},
    {WeaponId::Blaster, "Blaster"}, {WeaponId::HMG, "HMG"},
}};
}  // namespace

std::string_view WeaponIdName(WeaponId id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    return {};
}

std::optional<WeaponId> WeaponIdFromName(std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

bool IsWeaponId(int value) {
    // The comparison is made as int. Casting the input to the 8-bit enum first would turn 256 into
    // 0 and accept it as CQ16. The gap at 15 is refused.
    for (const auto& entry : kNames)
        if (static_cast<int>(entry.first) == value) return true;
    return false;
}

WeaponId ReadWeaponId(engine::AssetReader& reader) {
    if (!reader.Has("weaponId")) reader.Fail("weaponId", "is missing");
    std::string id;
    reader.Field("weaponId", id);
    // The match is exact, so "shotgun" does not find Shotgun.
    const auto parsed = WeaponIdFromName(id);
    if (!parsed) reader.Fail("weaponId", "names no weapon (\"" + id + "\")");
    // This dereference relies on Fail not returning when the name was unknown.
    return *parsed;
}

}  // namespace torvex
