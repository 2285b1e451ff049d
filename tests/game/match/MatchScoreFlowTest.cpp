// The score of a training match as a player meets it: from the main screen's command through the real
// scenes, kills paid and counted on the match's HUD, the results that show them, and the coins that the
// next match starts with.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/character/bots/Bot.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/foundation/FloatVariable.h"
#include "game/match/Respawning.h"
#include "game/foundation/MyTeamExtensions.h"
#include "game/frontend/Money.h"
#include "game/hud/MultilineInfoMessageUI.h"
#include "game/match/GameManager.h"
#include "game/match/ScoreManager.h"
#include "game/match/TeamScore.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/MatchHudBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using engine::GameObject;
using State = GameManager::GameState;

using torvex::test::Shown;

namespace {

// Short enough to play to the results, yet long enough for two kills and their messages to be
// checked first.
constexpr int kRoundSeconds = 12;

std::string TextOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
}

// Each test starts in the shop scene with a fresh client. The tests enter the match through the
// same buttons a player would press.
class MatchScore : public ::testing::Test {
protected:
    MatchScore() {
        test::PrepareMatchFlow(kRoundSeconds);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    // From the main screen to a living pawn in a Hard training match.
    void StartHardTraining() {
        ASSERT_TRUE(clients.RunUntil([&] { return Shown(ShopSceneBuilder::kTrainingHardButton); }, 60 * 600));
        clients.RunFor(2.1f);
        ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingHardButton));
        // A finger presses SPAWN once the screen has uncovered and the button takes it.
        ASSERT_TRUE(clients.RunUntil([&] {
            // Aliveness is checked before the tap, so SPAWN is not pressed again once the pawn
            // lives. The instance may still be null while the match is loading.
            const TeamSpawning* teams = TeamSpawning::Instance();
            if (teams && teams->IsLocalPlayerAlive()) return true;
            if (engine::Time::frameCount() % 30 == 0) test::Press(MainSceneBuilder::kSpawnButton);
            return false;
        }, 60 * 20));
    }
    // The pawn hub reports the local player's kill of a bot, as the bot's health does at its death.
    void KillABot() {
        PawnEvents* events = engine::Object::FindObjectOfType<PawnEvents>();
        ASSERT_NE(events, nullptr);
        // Only the event is raised and no bot is harmed, so the kill count does not depend on how
        // the fight goes. It travels through the same hub as a real kill and so reaches the score,
        // the coins and the messages.
        events->NotifyLocalPlayerDidKill(9999);
    }
    int Wallet() { return engine::Resources::Load<Money>(Money::kResourcePath)->Value(); }

    test::ClientHarness clients{1};
};

}  // namespace

TEST_F(MatchScore, KillsArePaidCountedAndShownAndTheCoinsStayForTheNextMatch) {
    const int walletAtStart = Wallet();
    StartHardTraining();
    EXPECT_NE(TextOf(MatchHudBuilder::kTimeText).find(':'), std::string::npos) << "the round's time shows";

    KillABot();
    clients.RunFor(1.f);
    KillABot();   // a double kill
    // Hard: 70 for each kill, 21 for the double kill.
    ASSERT_TRUE(clients.RunUntil([] { return TeamScore::GetTeamScore(Team::Alpha) == 2; }, 10));
    auto* awards = engine::Object::FindObjectOfType<ScoreManager>();
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->MoneyEarned(), 70 + 70 + 21);
    EXPECT_EQ(Wallet(), walletAtStart + 161) << "paid into the wallet as they are earned";
    // Three messages are due: two for the kills and one for the double kill. The first had the
    // second between the kills to appear, and 1.2 s covers the two half-second steps of the
    // others. Lines stay for four seconds, so none has gone yet.
    clients.RunFor(1.2f);
    auto* messages = GameObject::Find(MatchHudBuilder::kAwardMessages)->GetComponent<MultilineInfoMessageUI>();
    EXPECT_EQ(messages->MessageCount(), 3) << "the award messages, one every half second";
    EXPECT_EQ(messages->Line(0)->text, "enemy down +70");
    EXPECT_EQ(TextOf(MatchHudBuilder::kOwnScoreText), "2");

    ASSERT_TRUE(clients.RunUntil([&] { return Shown(MainSceneBuilder::kResults); }, 60 * (kRoundSeconds + 3)));
    // The bots keep playing until the round ends, so the other team's score is not known in
    // advance. The expected word is therefore worked out from the final scores.
    const Team own = TeamSpawning::LocalPlayerTeam();
    const int ownScore = TeamScore::GetTeamScore(own);
    const int otherScore = TeamScore::GetTeamScore(MyTeamExtensions::Opponent(own));
    const char* outcome = ownScore > otherScore ? "VICTORY" : ownScore < otherScore ? "DEFEAT" : "DRAW";
    EXPECT_EQ(TextOf(MainSceneBuilder::kOutcomeText), outcome);
    EXPECT_EQ(TextOf(MatchHudBuilder::kKillsText), "2");
    // Compared with the award manager's own count, because the bots may have killed the player any
    // number of times by now.
    EXPECT_EQ(TextOf(MatchHudBuilder::kDeathsText), std::to_string(awards->DeathCount()));
    EXPECT_EQ(TextOf(MatchHudBuilder::kMoneyEarnedText), "161");
    EXPECT_EQ(TextOf(MatchHudBuilder::kRankText), "--") << "offline there is no board";
    EXPECT_TRUE(Shown(MatchHudBuilder::kDoubleCoinsButton)) << "coins were earned, an advert is ready";

    ASSERT_TRUE(test::Press(MainSceneBuilder::kMainMenuButton));
    // Waits for the scene and its coin text together, as the text is read on the next line.
    ASSERT_TRUE(clients.RunUntil([&] { return test::ActiveSceneName() == "ShopScene" && Shown(ShopSceneBuilder::kCoinText); },
                          60 * 10));
    EXPECT_EQ(TextOf(ShopSceneBuilder::kCoinText), std::to_string(walletAtStart + 161));
    StartHardTraining();
    // Entering a second match must neither reset the wallet nor pay the 161 coins again.
    EXPECT_EQ(Wallet(), walletAtStart + 161) << "the next match starts with the coins of the first";
}

TEST_F(MatchScore, ALifeIsEquippedWithWhatWasBoughtForIt) {
    StartHardTraining();
    auto* respawning = engine::Object::FindObjectOfType<Respawning>();
    ASSERT_NE(respawning, nullptr);
    engine::GameObject* pawn = TeamSpawning::Instance()->LocalPawn();
    ASSERT_NE(pawn, nullptr);
    auto* health = pawn->GetComponent<PawnHealth>();
    auto* movement = pawn->GetComponent<PawnMovement>();
    auto* shooting = pawn->GetComponent<PawnShooting>();
    // Establishes the plain state first, so that the checks after Equip show a change.
    EXPECT_EQ(health->Health(), PawnHealth::kMaxHealth) << "nothing was bought";
    EXPECT_FALSE(movement->TurboSpeed());

    // Radar and weapons keep their defaults. The empty weapon list is deliberate, as the knife
    // check below relies on it.
    Respawning::LifeEquipment everything;
    everything.kevlar = true;
    everything.grenades = true;
    everything.speed = true;
    respawning->Equip(everything);
    clients.Step();
    EXPECT_EQ(health->Health(), PawnHealth::kMaxHealthWithShield);
    EXPECT_TRUE(movement->TurboSpeed());
    EXPECT_EQ(shooting->CurrentWeaponId(), WeaponId::Knife) << "an empty weapon list gives the knife";
    EXPECT_FLOAT_EQ(engine::Resources::Load<FloatVariable>("SharedData/GrenadeThrowReadiness01")->Value(), 1.f)
        << "grenades in hand";

    // Equips the same living pawn again with nothing. The speed is read straight after the call
    // with no frame between, so switching off takes effect at once.
    respawning->Equip(Respawning::LifeEquipment{});
    EXPECT_FALSE(movement->TurboSpeed()) << "switched off for a life without it";
}
