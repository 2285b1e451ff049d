/*
 * Keeps the coin count in memory and mirrors it into PlayerPrefs; Spend goes through Save, while
 * Add and ForceValue stop at PreSave.
 */
#include "game/frontend/Money.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"

namespace torvex {

void Money::Load() { mValue = engine::PlayerPrefs::GetInt(kKey, InitialMoneyValue); }

bool Money::Spend(std::int32_t value) {
    if (value == 0) return true;
    if (value < 0 || mValue < value) return false;
    mValue -= value;
    Save();
    return true;
}

void Money::Add(std::int32_t value) {
    // The sum is formed in 64 bits so that it cannot overflow before the clamp: 2147483647 plus 1
    // stays at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(mValue) + value;
    mValue = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    PreSave();
}

void Money::ForceValue(std::int32_t result) {
    mValue = result;
    PreSave();
}

void Money::Save() {
    PreSave();
    engine::PlayerPrefs::Save();
}

void Money::PreSave() { engine::PlayerPrefs::SetInt(kKey, mValue); }

}  // namespace torvex
