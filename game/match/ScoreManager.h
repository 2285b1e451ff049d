#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/match/IDeathHandler.h"
#include "game/match/IFragHandler.h"

namespace torvex {

class GameEvent;
class Money;
class MultilineInfoMessageUI;

// The local player's coins of a match: every kill, multi-kill, revenge, grenade and knife kill, headshot
// and kill assist pays into the wallet and queues a message that the message list shows one every 0.5 s
// for 4 s. It keeps the match's counters for the results; offline every award shrinks by the bots'
// difficulty, each award on its own before the amounts are summed.
class ScoreManager final : public engine::Behaviour, public IFragHandler, public IDeathHandler {
public:
    static constexpr int FragMoney = 100;
    static constexpr float MaxMultiKillDelay = 5.f;   // seconds of game time between kills of a streak
    static constexpr int DoubleKillMoney = 30;
    static constexpr int TripleKillMoney = 50;
    static constexpr int KillingSpreeMoney = 70;
    static constexpr float MaxRevengeDelay = 30.f;
    static constexpr int RevengeMoney = 30;
    static constexpr int GrenadeFragMoney = 30;
    static constexpr int KnifeFragMoney = 30;
    static constexpr int HeadshotMoney = 10;
    static constexpr int FragAssistMoney = 25;
    static constexpr float kMessageInterval = 0.5f;
    static constexpr float kMessageLife = 4.f;

    engine::Handle<MultilineInfoMessageUI> _ui;
    engine::AssetRef<Money> _money;
    engine::AssetRef<GameEvent> _onFragAssist;
    engine::AssetRef<GameEvent> _onHeadShot;

    void OnFrag(int victimId) override;
    void OnDeath(int killerId) override;
    void OnHeadShot();
    void OnFragAssist();

    // Offline by the bots' difficulty (Easy x0.3, Normal x0.5, Hard x0.7, truncated); online unchanged.
    // Throws std::out_of_range for a difficulty that is none of the three.
    static int Modify(int amount);
    void AddMoney(int value);
    // Credits the match's earned coins once more and returns that bonus.
    int DoubleEarnedMoney();
    void ShowMessage(std::string text);
    void StopKillStreak();

    int KillCount() const { return mKillCount; }
    int DeathCount() const { return mDeathCount; }
    int AssistCount() const { return mAssistCount; }
    int HeadshotCount() const { return mHeadshotCount; }
    int DoubleKillCount() const { return mDoubleKillCount; }
    int TripleKillCount() const { return mTripleKillCount; }
    int QuadraKillCount() const { return mQuadraKillCount; }
    int RevengeCount() const { return mRevengeCount; }
    int GrenadeFragCount() const { return mGrenadeFragCount; }
    int KnifeFragCount() const { return mKnifeFragCount; }
    int MoneyEarned() const { return mMoneyEarned; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kNoRecentKill = std::numeric_limits<float>::lowest();

    void Award(int amount, const char* format, int& total);
    void ShowMessageInternal(const std::string& text);
    engine::Routine Messages();

    int mKillCount = 0;
    int mDeathCount = 0;
    int mAssistCount = 0;
    int mHeadshotCount = 0;
    int mDoubleKillCount = 0;
    int mTripleKillCount = 0;
    int mQuadraKillCount = 0;
    int mRevengeCount = 0;
    int mGrenadeFragCount = 0;
    int mKnifeFragCount = 0;
    int mMoneyEarned = 0;

    std::deque<std::string> mQueue;
    int mKillStreakLength = 0;
    float mLastKillTime = kNoRecentKill;
    int mRevengeId = -1;
    float mMaxRevengeTime = 0.f;
    bool mSubscribed = false;
};

}  // namespace torvex
