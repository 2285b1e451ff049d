/*
 * Reads third-person weapon configs from data files and looks them up by weapon. Find walks the
 * list that GetAll loads and keeps per client, so the first lookup may pay for loading every
 * config. The change mark is separate from both and belongs to one config.
 */
#include "game/character/weapons/TPWeaponConfig.h"

#include <optional>
#include <utility>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace torvex {

void TPWeaponConfig::Read(engine::AssetReader& r) {
    weaponId = ReadWeaponId(r);

    std::optional<std::string> controller;
    r.Field("animationController", controller);
    // The controller is loaded only when the field yielded a path; otherwise the reference is left
    // as it was.
    if (controller) animationController = engine::Resources::Load<engine::AnimatorController>(*controller);
    r.Field("localPosition", localPosition);
    r.Field("localEulers", localEulers);
    r.Field("model", model);
    r.Field("localScale", localScale);
    r.Field("aimTargetCorrectionX", aimTargetCorrectionX);
    r.Field("aimTargetCorrectionY", aimTargetCorrectionY);
    if (!engine::Mathf::IsFinite(aimTargetCorrectionX)) r.Fail("aimTargetCorrectionX", "must be a number");
    if (!engine::Mathf::IsFinite(aimTargetCorrectionY)) r.Fail("aimTargetCorrectionY", "must be a number");
}

const std::vector<engine::AssetRef<TPWeaponConfig>>& TPWeaponConfig::GetAll() {
    auto& cache = *sAll;
    // An empty list is looked for again: only a list that found configs is kept.
    if (cache.empty()) cache = engine::Resources::LoadAll<TPWeaponConfig>("TPWeaponConfigs");
    return cache;
}

engine::AssetRef<TPWeaponConfig> TPWeaponConfig::Find(WeaponId id) {
    // A linear search in list order: if two configs name the same weapon, the later one is never
    // returned.
    for (const auto& config : GetAll())
        if (config->weaponId == id) return config;
    return nullptr;
}

// The exchange returns the old mark and clears it in one step, so a second call without a new
// change gives false.
bool TPWeaponConfig::PopChanged() { return std::exchange(mChanged, false); }

}  // namespace torvex
