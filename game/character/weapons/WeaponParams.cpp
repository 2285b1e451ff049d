/*
 * Reads weapon definitions from assets, checks their numbers, and serves lookups and random draws
 * from one sorted list. GetAll fills the per-client cache on its first call. Find and Random both
 * go through it, so either one may trigger the load.
 */
#include "game/character/weapons/WeaponParams.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/AssetReader.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace torvex {
namespace {
WeaponSlot ReadSlot(engine::AssetReader& r, WeaponSlot fallback) {
    // An absent slot keeps the caller's value without complaint; a name that is present but
    // unknown is reported as a failure.
    if (!r.Has("Slot")) return fallback;
    std::string name;
    r.Field("Slot", name);
    if (name == "Primary") return WeaponSlot::Primary;
    if (name == "Secondary") return WeaponSlot::Secondary;
    if (name == "Sniper") return WeaponSlot::Sniper;
    if (name == "Melee") return WeaponSlot::Melee;
    r.Fail("Slot", "must be \"Primary\", \"Secondary\", \"Sniper\" or \"Melee\"");
    return fallback;
}
}  // namespace

float WeaponParams::Damage() const {
    if (bullets == -1) return std::numeric_limits<float>::max();
    // Both factors are widened before the multiplication: 8 pellets of 9 damage give 72.
    return static_cast<float>(static_cast<std::int64_t>(bulletsPerShot) * static_cast<std::int64_t>(damagePerSingleBullet));
}

void WeaponParams::Read(engine::AssetReader& r) {
    weaponId = ReadWeaponId(r);

    r.Field("Price", Price);
    r.Field("Name", Name);
    r.Field("icon", icon);
    r.Field("isKnife", isKnife);
    r.Field("bullets", bullets);
    r.Field("bulletsPerShot", bulletsPerShot);
    r.Field("damagePerSingleBullet", damagePerSingleBullet);
    r.Field("PreviewRotation", PreviewRotation);
    Slot = ReadSlot(r, Slot);
    r.Field("range", range);
    r.Field("sniperScopeFov", sniperScopeFov);
    r.Field("spread", spread);

    // The checks run after the reads, so they also cover defaults that an absent field left in
    // place.
    if (Price < 0) r.Fail("Price", "must be 0 or more");
    if (bullets < -1) r.Fail("bullets", "must be -1 (unlimited) or 0 or more");
    if (bulletsPerShot < 1) r.Fail("bulletsPerShot", "must be at least 1");
    if (damagePerSingleBullet < 0) r.Fail("damagePerSingleBullet", "must be 0 or more");
    if (range < 0) r.Fail("range", "must be 0 or more");
    // NaN compares false with everything, so the sign test alone would let it through; the
    // finiteness test catches it.
    if (!engine::Mathf::IsFinite(spread) || spread < 0.f) r.Fail("spread", "must be a number, 0 or more");
    if (!engine::Mathf::IsFinite(sniperScopeFov) || sniperScopeFov < 0.f || sniperScopeFov >= 180.f)
        r.Fail("sniperScopeFov", "must be 0 (no scope) or a field of view below 180 degrees");
}

const std::vector<engine::AssetRef<WeaponParams>>& WeaponParams::GetAll() {
    auto& cache = *sAll;
    // The optional tells "not loaded yet" from "loaded but empty", so an empty result is kept and
    // not loaded again.
    if (cache) return *cache;
    auto all = engine::Resources::LoadAll<WeaponParams>("WeaponParams");
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        // When the flags differ, a sorts first exactly if a is the knife, which keeps the ordering
        // strict.
        if (a->isKnife != b->isKnife) return a->isKnife;
        if (a->Price != b->Price) return a->Price < b->Price;
        return a->Name < b->Name;
    });
    cache = std::move(all);
    return *cache;
}

engine::AssetRef<WeaponParams> WeaponParams::Find(WeaponId id) {
    for (const auto& definition : GetAll())
        if (definition->weaponId == id) return definition;
    return nullptr;
}

engine::AssetRef<WeaponParams> WeaponParams::Random() {
    const auto& all = GetAll();
    // An empty list has no valid index, so it must be ruled out before the draw.
    if (all.empty()) return nullptr;
    return all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(all.size())))];
}

}  // namespace torvex
