/*
 * Keeps three lifetime counters in memory and copies each change to the preferences store.
 * Enabling reloads the counters, fills the texts and only then subscribes to the events; disabling
 * takes back the same subscriptions. The event handlers leave the texts alone, so a count that
 * arrives while enabled shows at the next enable.
 */
#include "game/frontend/Stats.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/MathUtils.h"
#include "game/frontend/Money.h"

namespace torvex {

using engine::PlayerPrefs;

namespace {
void Show(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}
// A count below 0 can only come from a damaged store; it starts again from 0.
int ReadCount(std::string_view key) { return std::max(0, PlayerPrefs::GetInt(key, 0)); }
// Saturates rather than wrapping: a counter at its limit stays there.
void Count(int& counter, std::string_view key) {
    // At the limit the increment is skipped, since overflowing a signed int is undefined; the
    // unchanged value is still written.
    if (counter < std::numeric_limits<int>::max()) ++counter;
    PlayerPrefs::SetInt(key, counter);
}
}  // namespace

float Stats::KDRatio() const {
    if (mDeaths == 0) return std::numeric_limits<float>::infinity();
    // The casts come before the division: 1 kill and 3 deaths give 0.33, where integer division
    // would give 0.
    return MathUtils::Round2(static_cast<float>(mKills) / static_cast<float>(mDeaths));
}

std::string Stats::KDRatioString() const {
    if (mDeaths == 0) return "-";
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, KDRatio());   // shortest round trip
    return std::string(buffer, result.ptr);
}

void Stats::OnEnable() {
    mKills = ReadCount(kKillsKey);
    mDeaths = ReadCount(kDeathsKey);
    mFinishedMatches = ReadCount(kFinishedMatchesKey);
    Show(kdRatioText, KDRatioString());
    Show(finishedMatchesText, std::to_string(mFinishedMatches));
    Show(totalKillsText, std::to_string(mKills));
    Show(totalDeathsText, std::to_string(mDeaths));
    RefreshMoney();
    // Counts are never below 0, so the default threshold of 0 shows the button from the start.
    if (engine::GameObject* button = rateButton.get()) button->SetActive(mFinishedMatches >= _minFinishedMatchesToRate);
    GameEvents::MatchFinished->Add<&Stats::AddFinishedMatch>(this);
    GameEvents::LocalPlayerDidKill->Add<&Stats::AddKill>(this);
    GameEvents::LocalPlayerWasKilled->Add<&Stats::AddDeath>(this);
}

void Stats::OnDisable() {
    GameEvents::MatchFinished->Remove<&Stats::AddFinishedMatch>(this);
    GameEvents::LocalPlayerDidKill->Remove<&Stats::AddKill>(this);
    GameEvents::LocalPlayerWasKilled->Remove<&Stats::AddDeath>(this);
}

void Stats::AddKill() { Count(mKills, kKillsKey); }
void Stats::AddDeath() { Count(mDeaths, kDeathsKey); }
void Stats::AddFinishedMatch() { Count(mFinishedMatches, kFinishedMatchesKey); }

void Stats::RefreshMoney() {
    if (Money* wallet = money.get()) Show(coinText, std::to_string(wallet->Value()));
}

}  // namespace torvex
