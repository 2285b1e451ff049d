/*
 * Tests how kills, deaths, headshots and assists become coins, counters and messages. The fixture
 * wires a relay and an award manager to shared event assets; tests raise those events at chosen
 * moments of the game clock and compare the earned sum with the wallet. Streaks and revenge depend
 * on the time between events, so the clock has to be advanced before an event is raised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/bots/Bot.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"
#include "game/frontend/Money.h"
#include "game/hud/MultilineInfoMessageUI.h"
#include "game/match/PlayerEventsListener.h"
#include "game/match/ScoreManager.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;

namespace {

// The award object as the match scene holds it: the relay and the award manager, with the wallet.
class Awards : public ::testing::Test {
protected:
    // The object stays inactive while its components are added and their references assigned, so
    // they first become active with everything in place. The tests then raise the very events that
    // the relay was given.
    Awards() {
        auto& go = GameObject::Create("Score");
        go.SetActive(false);
        score = &go.AddComponent<ScoreManager>();
        score->_money = engine::Resources::Load<Money>(Money::kResourcePath);
        score->_onHeadShot = engine::Resources::Load<GameEvent>("SharedData/OnLocalPlayerHeadShot");
        score->_onFragAssist = engine::Resources::Load<GameEvent>("SharedData/OnLocalPlayerFragAssist");
        auto& relay = go.AddComponent<PlayerEventsListener>();
        relay._frag = engine::Resources::Load<GameEventInt>("SharedData/OnLocalPlayerFrag");
        relay._death = engine::Resources::Load<GameEventInt>("SharedData/OnLocalPlayerDeath");
        go.SetActive(true);
        frag = relay._frag;
        death = relay._death;
        wallet = score->_money;
    }
    // Advances the game clock to `seconds` after the fixture's start, in frames of a quarter second (the
    // engine caps a frame's time, and quarters add up exactly).
    void At(double seconds) {
        // The time counts from the fixture's start and not from the last call: At(12.5) after
        // At(8) runs 18 frames of 0.25 s. A moment already reached returns at once. The small
        // tolerance keeps a rounding remainder from causing one more tiny frame.
        while (true) {
            const double left = start + seconds - engine::Time::timeAsDouble();
            if (left <= 1e-9) return;
            clients.Step(static_cast<float>(std::min(left, 0.25)));
        }
    }
    // Returns what this one kill paid, including any streak or revenge bonus. The sum is read
    // right after the raise, so the award has to be made within the call.
    int Kill(int victim) {
        const int before = score->MoneyEarned();
        frag->Raise(victim);
        return score->MoneyEarned() - before;
    }

    test::ClientHarness clients{1};
    // Must stay below the harness: members are initialised in order of declaration, and the clock
    // is read only once the engine is up.
    double start = engine::Time::timeAsDouble();
    ScoreManager* score = nullptr;
    engine::AssetRef<GameEventInt> frag;
    engine::AssetRef<GameEventInt> death;
    engine::AssetRef<Money> wallet;
};

}  // namespace

TEST_F(Awards, AStreakPaysItsStepsAndStartsAgainAfterTheQuadraKill) {
    // The steps add 30, 50 and 70 to the 100 of the kill. The last kill comes only half a second
    // after the fourth but pays a plain 100, because the fourth ended the streak. Together that is
    // 100 + 130 + 150 + 170 + 100 = 650.
    const struct {
        float at;
        int coins;
    } kills[] = {{0.f, 100}, {4.f, 130}, {8.f, 150}, {12.5f, 170}, {13.f, 100}};
    const int walletBefore = wallet->Value();
    for (const auto& k : kills) {
        At(k.at);
        EXPECT_EQ(Kill(2), k.coins) << "kill at " << k.at << " s";
    }
    EXPECT_EQ(score->KillCount(), 5);
    // Each step is counted once, when it is reached; the later kills of the streak do not count as
    // further double kills.
    EXPECT_EQ(score->DoubleKillCount(), 1);
    EXPECT_EQ(score->TripleKillCount(), 1);
    EXPECT_EQ(score->QuadraKillCount(), 1);
    EXPECT_EQ(score->MoneyEarned(), 650);
    EXPECT_EQ(wallet->Value(), walletBefore + 650) << "every award reaches the wallet";
}

TEST_F(Awards, AKillExactlyFiveSecondsLaterStillCountsForTheStreak) {
    Kill(2);
    // The limit is inclusive, and twenty quarter-second frames hit it exactly. The next gap is 5.5
    // s and falls outside.
    At(5.f);
    EXPECT_EQ(Kill(2), 130);
    At(10.5f);
    EXPECT_EQ(Kill(2), 100) << "more than five seconds: a new streak";
}

TEST_F(Awards, RevengePaysOncePerDeathWithinThirtySeconds) {
    At(100.f);
    death->Raise(7);
    At(129.9f);
    // Revenge and the double kill both pay 30, so the amount alone does not tell them apart. Here
    // no kill came before, and the next one follows 31 s later, so both times the extra 30 is
    // revenge. The revenge count below confirms it.
    EXPECT_EQ(Kill(7), 130) << "kill plus revenge";
    At(131.f);   // out of the streak's reach too
    death->Raise(7);
    At(160.9f);
    EXPECT_EQ(Kill(7), 130);
    At(161.f);
    EXPECT_EQ(Kill(7), 100 + 30) << "the double kill pays, the revenge does not come twice";
    EXPECT_EQ(score->RevengeCount(), 2);
    EXPECT_EQ(score->DeathCount(), 2);

    At(200.f);
    death->Raise(7);
    At(230.f);
    // Unlike the five seconds of a streak, this limit is exclusive: 29.9 s after the death still
    // paid, 30 s does not.
    EXPECT_EQ(Kill(7), 100) << "at exactly 30 s the window is closed";
}

TEST_F(Awards, ADeathEndsTheStreak) {
    Kill(2);
    At(1.f);
    death->Raise(3);
    At(2.f);
    // The kills are two seconds apart and would pay 130 without the death between them.
    EXPECT_EQ(Kill(2), 100);
}

TEST_F(Awards, HeadshotsAndAssistsAreCreditsOfTheirOwn) {
    Kill(2);
    score->_onHeadShot->Raise();
    score->_onFragAssist->Raise();
    EXPECT_EQ(score->MoneyEarned(), 100 + 10 + 25);
    EXPECT_EQ(score->HeadshotCount(), 1);
    EXPECT_EQ(score->AssistCount(), 1);
}

TEST_F(Awards, DoublingTheEarnedCoinsCreditsThemOnceMore) {
    for (int i = 0; i < 3; ++i) {
        // Kills at 0, 10 and 20 s are too far apart for a streak, so they give exactly 300, and
        // the 40 added below makes 340.
        At(10.f * static_cast<float>(i));
        Kill(2);
    }
    score->AddMoney(40);
    ASSERT_EQ(score->MoneyEarned(), 340);
    const int walletBefore = wallet->Value();
    // Returns the amount credited, which is the sum earned so far. That sum then stands at 680,
    // while the wallet grows by 340 only.
    EXPECT_EQ(score->DoubleEarnedMoney(), 340);
    EXPECT_EQ(score->MoneyEarned(), 680);
    EXPECT_EQ(wallet->Value(), walletBefore + 340);
}

TEST_F(Awards, OfflineEveryAmountShrinksByTheDifficulty) {
    // The reduction applies in offline mode only, so this has to come before the first amount is
    // checked.
    engine::net::Network::SetOfflineMode(true);
    const struct {
        Bot::GameDifficulty difficulty;
        int kill, headshot, assist, thirty, fifty, seventy;
    } table[] = {
        {Bot::GameDifficulty::Easy, 30, 3, 7, 9, 15, 21},
        {Bot::GameDifficulty::Normal, 50, 5, 12, 15, 25, 35},
        {Bot::GameDifficulty::Hard, 70, 7, 17, 21, 35, 49},
    };
    // The amounts shrink to 30, 50 and 70 percent with fractions dropped: an assist of 25 gives
    // 7.5, 12.5 and 17.5, which become 7, 12 and 17.
    for (const auto& row : table) {
        *Bot::Difficulty = row.difficulty;
        EXPECT_EQ(ScoreManager::Modify(ScoreManager::FragMoney), row.kill);
        EXPECT_EQ(ScoreManager::Modify(ScoreManager::HeadshotMoney), row.headshot);
        EXPECT_EQ(ScoreManager::Modify(ScoreManager::FragAssistMoney), row.assist);
        for (int amount : {ScoreManager::DoubleKillMoney, ScoreManager::RevengeMoney, ScoreManager::GrenadeFragMoney,
                           ScoreManager::KnifeFragMoney})
            EXPECT_EQ(ScoreManager::Modify(amount), row.thirty);
        EXPECT_EQ(ScoreManager::Modify(ScoreManager::TripleKillMoney), row.fifty);
        EXPECT_EQ(ScoreManager::Modify(ScoreManager::KillingSpreeMoney), row.seventy);
    }
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
    Kill(2);
    At(1.f);
    EXPECT_EQ(Kill(2), 30 + 9) << "each award reduced by itself before the sum";
    *Bot::Difficulty = static_cast<Bot::GameDifficulty>(3);
    // A difficulty outside the table is refused with an exception instead of paying some default
    // amount. The setting is static, so it is put back afterwards.
    EXPECT_THROW(ScoreManager::Modify(100), std::out_of_range);
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
}

TEST_F(Awards, OnlineTheAmountsAreUnchanged) {
    *Bot::Difficulty = Bot::GameDifficulty::Easy;
    // Easy would cut 100 to 30 offline. Here offline mode was not switched on, so the difficulty
    // has no effect.
    EXPECT_EQ(ScoreManager::Modify(100), 100);
    EXPECT_EQ(ScoreManager::Modify(25), 25);
}

TEST_F(Awards, MessagesComeOutOneEveryHalfSecondEachForFourSeconds) {
    auto& lines = engine::ui::RectTransform::Create("Lines");
    auto& listObject = GameObject::Create("List");
    // Kept inactive until the line template is assigned, as with the award object in the fixture.
    listObject.SetActive(false);
    auto& list = listObject.AddComponent<MultilineInfoMessageUI>();
    list._lineTemplate = engine::ui::Prototype::Make("Line", &lines.transform(), [](GameObject& go) {
        go.AddComponent<engine::ui::RectTransform>();
        go.AddComponent<engine::ui::Text>();
    }).GetComponent<engine::ui::Text>();
    listObject.SetActive(true);
    score->_ui = &list;
    // Restart the pacing so that its next look is half a second away.
    score->SetEnabled(false);
    score->SetEnabled(true);

    At(0.1f);
    Kill(2);
    At(1.f);
    Kill(2);   // queues "enemy down" and "double kill"
    std::vector<int> shownAt;
    // Sixty steps of 0.05 s make three seconds, enough for all messages to appear but less than
    // the four seconds a line stays, so the count only grows here.
    for (int step = 1; step <= 60; ++step) {
        clients.Step(0.05f);
        // Records at most one arrival per step. A message already showing before the loop is noted
        // at step 1, which is why the spacing is measured between the second and third.
        if (list.MessageCount() > static_cast<int>(shownAt.size())) shownAt.push_back(step);
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(list.Line(0)->text, "enemy down +100");
    EXPECT_EQ(list.Line(2)->text, "double kill +30");
    // Half a second is ten steps of 0.05 s; nine leaves one step for rounding.
    EXPECT_GE(shownAt[2] - shownAt[1], 9) << "half a second apart";
    clients.RunFor(4.5f, 0.05f);
    EXPECT_EQ(list.MessageCount(), 0) << "gone after four seconds";
}
