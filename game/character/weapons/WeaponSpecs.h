#pragma once
#include <limits>
#include <string>

#include "engine/core/PerClient.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class FpsWeaponModel;
class WeaponParams;

// Statistics of one weapon worked out from its definition and its first-person model, and six ratings
// that compare it with the best and worst of all weapons but the knife (as the armoury and the stats
// view show them). The bests are gathered once per client, the first time specs are asked for: that
// must happen where every weapon's first-person model has woken.
//
// Ratings are not clamped above 1 (the knife may lie outside 0..1). A comparison with nothing to compare
// against (a best of 0, all weapons alike) never yields NaN: its ratio counts as 0.
class WeaponSpecs {
public:
    // Floor of the accuracy and reload-speed ratings.
    static constexpr float MinPossibleValue = 0.15f;

    // Specs of the weapon. Without a definition every value and rating is 0; without a first-person
    // model the timings and the two ratings made from them are 0.
    static WeaponSpecs Get(WeaponId id);

    float DamagePerShot() const { return mDamagePerShot; }
    float Range() const { return mRange; }
    float FireRate() const { return FireRateFromDuration(mFireDuration); }   // shots per second, one decimal
    float FireDuration() const { return mFireDuration; }     // seconds
    float ReloadDuration() const { return mReloadDuration; } // seconds, one decimal
    int MagazineSize() const { return mMagazineSize; }       // shots
    float Spread() const { return mSpread; }
    const std::string& Icon() const { return mIcon; }
    const std::string& Name() const { return mName; }

    float Accuracy01() const;
    float Range01() const;
    float FireRate01() const;
    float MagazineSize01() const;
    float ReloadSpeed01() const;
    float DamagePerShot01() const;

    // The clip measured in shots; never below 0 (an unlimited definition has no clip to count).
    static int GetMagazineSize(const WeaponParams& definition);
    // Start + whole reload + finish + one single load per shot of the clip, to one decimal.
    static float GetReloadDuration(const FpsWeaponModel& model, const WeaponParams& definition);
    // Shots per second to one decimal; 0 for a weapon without a fire clip.
    static float FireRateFromDuration(float duration);
    // One decimal place, halves to the even neighbour (0.25 -> 0.2, 0.75 -> 0.8), in single precision.
    static float Round(float value);

    struct Bests {
        float bestDamagePerShot = 0.f;
        float bestRange = 0.f;
        float worstSpread = 0.f;
        float bestFireRate = 0.f;
        float bestReloadDuration = std::numeric_limits<float>::max();
        float worstReloadDuration = 0.f;
        float bestMagazineSize = 0.f;
    };
    // Gathers the bests while the best range is still 0 (so in practice once).
    static void InitBestValues();
    static const Bests& bests() { return *sBests; }

private:
    void Load(WeaponId id);

    bool mHasDefinition = false;
    bool mHasModel = false;
    float mDamagePerShot = 0.f;
    float mRange = 0.f;
    float mFireDuration = 0.f;
    float mReloadDuration = 0.f;
    int mMagazineSize = 0;
    float mSpread = 0.f;
    std::string mIcon;
    std::string mName;

    static inline engine::PerClient<Bests> sBests;
};

}  // namespace torvex
