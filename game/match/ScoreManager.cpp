/*
 * Turns kills, deaths, headshots and assists into coins, counters and queued messages. OnFrag
 * collects its awards in a local total and books them with one AddMoney call, while headshots and
 * assists book a single amount. OnDeath pays nothing; it ends the streak and opens the window for
 * revenge. Messages drains the queue while the component is enabled, so awards granted in one
 * moment appear one after another.
 */
#include "game/match/ScoreManager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/bots/Bot.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/foundation/GameEvent.h"
#include "game/frontend/Money.h"
#include "game/hud/MultilineInfoMessageUI.h"

namespace torvex {

namespace {

std::string Formatted(const char* format, int amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, amount);
    return buffer;
}

// Adds in 64 bits and clamps, so a sum beyond the int range stays at the limit, where plain int
// addition would be undefined.
int Plus(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int ScoreManager::Modify(int amount) {
    if (!engine::net::Network::offlineMode()) return amount;
    float factor = 0.f;
    switch (*Bot::Difficulty) {
        case Bot::GameDifficulty::Easy: factor = 0.3f; break;
        case Bot::GameDifficulty::Normal: factor = 0.5f; break;
        case Bot::GameDifficulty::Hard: factor = 0.7f; break;
        default: throw std::out_of_range("ScoreManager::Modify: unknown bot difficulty");
    }
    // An assist of 25 on Easy comes to 7.5 and pays 7.
    return static_cast<int>(static_cast<float>(amount) * factor);   // single precision, truncated
}

void ScoreManager::Award(int amount, const char* format, int& total) {
    ShowMessage(Formatted(format, amount));
    total = Plus(total, amount);
}

void ScoreManager::OnFrag(int victimId) {
    const float now = engine::Time::time();
    ++mKillCount;
    // mKillStreakLength counts the kills before this one in the streak, so the first kill leaves
    // it at 0. The gap runs from the latest kill, and exactly 5 s still counts.
    if (now <= mLastKillTime + MaxMultiKillDelay) ++mKillStreakLength;
    else mKillStreakLength = 0;
    mLastKillTime = now;

    int total = 0;
    Award(Modify(FragMoney), "enemy down +%d", total);
    // The bonus comes on top of the kill itself: online, the second quick kill brings 100 + 30 and
    // the third 100 + 50.
    switch (mKillStreakLength + 1) {
        case 2:
            Award(Modify(DoubleKillMoney), "double kill +%d", total);
            ++mDoubleKillCount;
            break;
        case 3:
            Award(Modify(TripleKillMoney), "triple kill +%d", total);
            ++mTripleKillCount;
            break;
        case 4:
            Award(Modify(KillingSpreeMoney), "quadra kill +%d", total);
            ++mQuadraKillCount;
            StopKillStreak();   // the next kill starts a new streak whatever the gap
            break;
        default: break;
    }
    // The window is 30 s from the latest death; a newer death replaces the killer to be avenged.
    if (victimId == mRevengeId && now < mMaxRevengeTime) {
        Award(Modify(RevengeMoney), "revenge +%d", total);
        ++mRevengeCount;
        mRevengeId = -1;   // one revenge per death
    }
    switch (PawnHealth::GetLastDamageType(victimId)) {
        case PawnHealth::DamageType::GrenadeExplosion:
            Award(Modify(GrenadeFragMoney), "grenade kill +%d", total);
            ++mGrenadeFragCount;
            break;
        case PawnHealth::DamageType::Melee:
            Award(Modify(KnifeFragMoney), "knife kill +%d", total);
            ++mKnifeFragCount;
            break;
        default: break;
    }
    AddMoney(total);
}

void ScoreManager::OnDeath(int killerId) {
    StopKillStreak();
    mRevengeId = killerId;
    ++mDeathCount;
    mMaxRevengeTime = engine::Time::time() + MaxRevengeDelay;
}

void ScoreManager::OnHeadShot() {
    const int amount = Modify(HeadshotMoney);
    ShowMessage(Formatted("headshot +%d", amount));
    ++mHeadshotCount;
    AddMoney(amount);
}

void ScoreManager::OnFragAssist() {
    const int amount = Modify(FragAssistMoney);
    ShowMessage(Formatted("kill assist +%d", amount));
    ++mAssistCount;
    AddMoney(amount);
}

void ScoreManager::AddMoney(int value) {
    // Counted even without a wallet asset, so MoneyEarned does not depend on one.
    mMoneyEarned = Plus(mMoneyEarned, value);
    if (Money* money = _money.get()) money->Add(value);
}

int ScoreManager::DoubleEarnedMoney() {
    // Copied first because AddMoney raises mMoneyEarned: 350 becomes 700, and 350 is returned.
    const int bonus = mMoneyEarned;
    AddMoney(bonus);
    return bonus;
}

void ScoreManager::ShowMessage(std::string text) { mQueue.push_back(std::move(text)); }

void ScoreManager::ShowMessageInternal(const std::string& text) {
    if (MultilineInfoMessageUI* ui = _ui.get()) ui->AddMessage(text, kMessageLife);
}

void ScoreManager::StopKillStreak() {
    mKillStreakLength = 0;
    // So far in the past that no kill can fall within 5 s of it, which forces a new streak.
    mLastKillTime = kNoRecentKill;
}

void ScoreManager::OnEnable() {
    if (GameEvent* assist = _onFragAssist.get()) assist->Fired.Add<&ScoreManager::OnFragAssist>(this);
    if (GameEvent* headshot = _onHeadShot.get()) headshot->Fired.Add<&ScoreManager::OnHeadShot>(this);
    mSubscribed = true;
    StartRoutine(Messages());
}

void ScoreManager::OnDisable() {
    if (mSubscribed) {
        if (GameEvent* assist = _onFragAssist.get()) assist->Fired.Remove<&ScoreManager::OnFragAssist>(this);
        if (GameEvent* headshot = _onHeadShot.get()) headshot->Fired.Remove<&ScoreManager::OnHeadShot>(this);
        mSubscribed = false;
    }
    // Messages still waiting are dropped, so none of them shows up after the component is enabled
    // again.
    mQueue.clear();
    StopAllRoutines();
}

engine::Routine ScoreManager::Messages() {
    while (true) {
        if (!mQueue.empty()) {
            ShowMessageInternal(mQueue.front());
            mQueue.pop_front();
        }
        co_await engine::Wait::Seconds(kMessageInterval);
    }
}

}  // namespace torvex
