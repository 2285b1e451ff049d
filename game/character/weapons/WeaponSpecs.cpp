/*
 * Turns a weapon's definition and first-person model into figures for display, and rates them
 * against the extremes of the weapons other than the knife. Get builds a fresh object through
 * Load, which first makes sure the shared per-client Bests are gathered; the rating methods then
 * compare the stored figures with those Bests at call time. Single weapons and Bests use the same
 * static helpers, so both sides of a comparison are rounded alike.
 */
#include "game/character/weapons/WeaponSpecs.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponParams.h"

namespace torvex {
namespace {
// a / b, or 0 when that is not a number (nothing to compare with).
float Ratio(float a, float b) {
    if (b == 0.f) return 0.f;
    const float r = a / b;
    return engine::Mathf::IsFinite(r) ? r : 0.f;
}
}  // namespace

WeaponSpecs WeaponSpecs::Get(WeaponId id) {
    WeaponSpecs specs;
    specs.Load(id);
    return specs;
}

void WeaponSpecs::Load(WeaponId id) {
    InitBestValues();
    const auto definition = WeaponParams::Find(id);
    const FpsWeaponModel* model = FpsWeaponModel::Find(id);
    // Returning here leaves every figure at its member default, even when a model was found.
    if (!definition) return;
    mHasDefinition = true;
    mSpread = definition->spread;
    mRange = static_cast<float>(definition->range);
    mMagazineSize = GetMagazineSize(*definition);
    if (model) {
        mHasModel = true;
        mReloadDuration = GetReloadDuration(*model, *definition);
        mFireDuration = model->FireDuration();
    }
    mDamagePerShot = definition->Damage();
    mIcon = definition->icon;
    mName = definition->Name;
}

int WeaponSpecs::GetMagazineSize(const WeaponParams& definition) {
    // 48 bullets at 8 per shot make 6 shots, and integer division drops an incomplete last shot.
    // The inner max prevents a division by zero; the outer one lifts the -1 of an unlimited
    // definition to 0.
    return std::max(0, definition.bullets / std::max(1, definition.bulletsPerShot));
}

float WeaponSpecs::GetReloadDuration(const FpsWeaponModel& model, const WeaponParams& definition) {
    return Round(model.ReloadStartDuration() + (model.ReloadDuration() + model.ReloadFinishDuration()) +
                 model.ReloadOnceDuration() * static_cast<float>(GetMagazineSize(definition)));
}

float WeaponSpecs::FireRateFromDuration(float duration) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // durations.
    if (!(duration > 0.f) || !engine::Mathf::IsFinite(duration)) return 0.f;
    // A duration of 0.3 seconds gives 3.33, stored as 3.3 shots per second.
    return Round(1.f / duration);
}

float WeaponSpecs::Round(float value) {
    const float tenths = value * 10.f;
    // Scaling a value near the largest float, such as unlimited damage, would overflow to
    // infinity, so it comes back unrounded.
    if (!engine::Mathf::IsFinite(tenths)) return value;
    return engine::Mathf::Round(tenths) / 10.f;
}

void WeaponSpecs::InitBestValues() {
    Bests& b = *sBests;
    // A best range of 0 marks the Bests as not gathered yet. The fields only move through max and
    // min, so a repeated pass over the same data changes nothing.
    if (b.bestRange != 0.f) return;
    for (const auto& definition : WeaponParams::GetAll()) {
        if (definition->weaponId == WeaponId::Knife) continue;   // the identifier decides, not isKnife
        b.bestMagazineSize = std::max(b.bestMagazineSize, static_cast<float>(GetMagazineSize(*definition)));
        b.bestRange = std::max(b.bestRange, static_cast<float>(definition->range));
        b.worstSpread = std::max(b.worstSpread, definition->spread);
        b.bestDamagePerShot = std::max(b.bestDamagePerShot, definition->Damage());
    }
    for (const auto& handle : FpsWeaponModel::GetAll()) {
        const FpsWeaponModel* model = handle.get();
        if (!model || model->weaponId() == WeaponId::Knife) continue;
        b.bestFireRate = std::max(b.bestFireRate, FireRateFromDuration(model->FireDuration()));
        const auto definition = WeaponParams::Find(model->weaponId());
        // A model without a definition still counts towards the best fire rate, but its reload
        // time cannot be worked out without the clip size.
        if (!definition) continue;
        const float reload = GetReloadDuration(*model, *definition);
        b.bestReloadDuration = std::min(b.bestReloadDuration, reload);
        b.worstReloadDuration = std::max(b.worstReloadDuration, reload);
    }
}

float WeaponSpecs::Accuracy01() const {
    if (!mHasDefinition) return 0.f;
    // Less spread is better, so the ratio is inverted: 0.02 against a worst of 0.08 rates 0.75.
    // The worst weapon itself would get 0 and is lifted to the floor.
    return std::max(MinPossibleValue, 1.f - Ratio(mSpread, bests().worstSpread));
}

float WeaponSpecs::Range01() const { return Ratio(mRange, bests().bestRange); }

float WeaponSpecs::FireRate01() const { return Ratio(FireRate(), bests().bestFireRate); }

float WeaponSpecs::MagazineSize01() const { return Ratio(static_cast<float>(mMagazineSize), bests().bestMagazineSize); }

float WeaponSpecs::ReloadSpeed01() const {
    if (!mHasModel) return 0.f;
    const Bests& b = bests();
    // Places the reload time between best and worst: 2 seconds between 1 and 3 rates 0.5. When
    // best and worst are equal the ratio is 0 and the rating 1.
    return std::max(MinPossibleValue,
                    1.f - Ratio(mReloadDuration - b.bestReloadDuration, b.worstReloadDuration - b.bestReloadDuration));
}

float WeaponSpecs::DamagePerShot01() const { return Ratio(mDamagePerShot, bests().bestDamagePerShot); }

}  // namespace torvex
