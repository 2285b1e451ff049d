#include "game/frontend/Money.h"

#include "engine/prefs/PlayerPrefs.h"

namespace torvex {

void Money::Load() { mValue = engine::PlayerPrefs::GetInt(kKey, InitialMoneyValue); }

}  // namespace torvex
