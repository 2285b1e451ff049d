// The career panel on the main screen: counts read from the store, the kill-to-death text, the coins,
// the rate button's threshold, and counting from the event hub while a Stats component is enabled.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEvents.h"
#include "game/frontend/Stats.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/frontend/ShopScreen.h"

using namespace torvex;
using engine::PlayerPrefs;

namespace {

class CareerPanel : public ::testing::Test {
protected:
    CareerPanel() { test::PrepareMatchFlow(10); }

    // Writes the counts as an earlier run of the game would have left them.
    static void Store(int kills, int deaths, int finished) {
        // This client ends when the function returns, so the screen a test builds next loads the
        // saved counts as a new start would. Call it before building that screen, not while one is
        // alive.
        test::ShopScreen earlier(false);
        PlayerPrefs::SetInt(Stats::kKillsKey, kills);
        PlayerPrefs::SetInt(Stats::kDeathsKey, deaths);
        PlayerPrefs::SetInt(Stats::kFinishedMatchesKey, finished);
        PlayerPrefs::Save();
    }
    // The object must exist and carry a Text, because neither lookup is checked before use.
    static std::string TextOf(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::ui::Text>()->text;
    }
};

TEST_F(CareerPanel, ShowsTheCountsAndTheRatioAsTheirShortestDecimal) {
    // With no deaths there is nothing to divide by and a dash is shown. Otherwise the ratio is
    // rounded to two places, 2/3 giving 0.67 and not 0.66, and trailing zeros are dropped, so 10/5
    // reads 2.
    const struct {
        int kills, deaths;
        const char* ratio;
    } cases[] = {{3, 0, "-"}, {3, 2, "1.5"}, {1, 3, "0.33"}, {0, 4, "0"}, {2, 3, "0.67"}, {10, 5, "2"}};
    for (const auto& c : cases) {
        Store(c.kills, c.deaths, 7);
        test::ShopScreen screen;
        EXPECT_EQ(TextOf(ShopSceneBuilder::kKdRatioText), c.ratio) << c.kills << "/" << c.deaths;
        EXPECT_EQ(TextOf(ShopSceneBuilder::kKillsText), std::to_string(c.kills));
        EXPECT_EQ(TextOf(ShopSceneBuilder::kDeathsText), std::to_string(c.deaths));
        EXPECT_EQ(TextOf(ShopSceneBuilder::kFinishedMatchesText), "7");
    }
}

TEST_F(CareerPanel, ShowsTheWalletsCoinsWithAThousandWhenNoneAreStored) {
    {
        test::ShopScreen first;
        EXPECT_EQ(TextOf(ShopSceneBuilder::kCoinText), "1000");
        // Written straight to the store, past the wallet that is already loaded, so it is the
        // second screen that has to pick it up.
        PlayerPrefs::SetInt("mn", 2500);
        PlayerPrefs::Save();
    }
    test::ShopScreen second;
    EXPECT_EQ(TextOf(ShopSceneBuilder::kCoinText), "2500");
}

TEST_F(CareerPanel, TheRateButtonShowsOnceEnoughMatchesAreFinished) {
    // Tests both sides of the limit: one match fewer keeps the button hidden, and the exact
    // minimum already shows it.
    for (int finished : {0, ShopSceneBuilder::kMinFinishedMatchesToRate - 1, ShopSceneBuilder::kMinFinishedMatchesToRate,
                         ShopSceneBuilder::kMinFinishedMatchesToRate + 5}) {
        Store(0, 0, finished);
        test::ShopScreen screen;
        EXPECT_EQ(test::ShopScreen::Shown(ShopSceneBuilder::kRateButton), finished >= ShopSceneBuilder::kMinFinishedMatchesToRate)
            << finished;
    }
}

TEST_F(CareerPanel, CountsGrowFromTheEventHubOnlyWhileEnabledAndAreWrittenAtOnce) {
    // Starting from 4 kills, 2 deaths and 1 match, the four events below must leave 6, 3 and 2 in
    // the store.
    Store(4, 2, 1);
    test::ShopScreen screen;
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyLocalPlayerKilledBy(-1);
    GameEvents::NotifyMatchFinished();
    EXPECT_EQ(PlayerPrefs::GetInt(Stats::kKillsKey), 6);
    EXPECT_EQ(PlayerPrefs::GetInt(Stats::kDeathsKey), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Stats::kFinishedMatchesKey), 2);
    // The store has moved on to 6, but the text still shows the count read when the component was
    // last enabled.
    EXPECT_EQ(TextOf(ShopSceneBuilder::kKillsText), "4") << "the texts wait for the next enable";

    auto* stats = engine::Object::FindObjectOfType<Stats>();
    ASSERT_NE(stats, nullptr);
    // Events sent while the component is disabled are lost, not queued: the kill and the match
    // below appear neither now nor after it is enabled again.
    stats->SetEnabled(false);
    GameEvents::NotifyLocalPlayerDidKill();
    GameEvents::NotifyMatchFinished();
    EXPECT_EQ(PlayerPrefs::GetInt(Stats::kKillsKey), 6);
    EXPECT_EQ(PlayerPrefs::GetInt(Stats::kFinishedMatchesKey), 2);
    // Enabling refreshes the texts from the counts, so 6 kills over 3 deaths now read as a ratio
    // of 2.
    stats->SetEnabled(true);
    EXPECT_EQ(TextOf(ShopSceneBuilder::kKillsText), "6");
    EXPECT_EQ(TextOf(ShopSceneBuilder::kKdRatioText), "2");
}

// Each negative count becomes zero before the ratio is worked out. The dash shows this, since
// dividing the raw -3 by -1 would give 3.
TEST_F(CareerPanel, ACountBelowZeroFromADamagedStoreStartsAgainFromZero) {
    Store(-3, -1, -8);
    test::ShopScreen screen;
    EXPECT_EQ(TextOf(ShopSceneBuilder::kKillsText), "0");
    EXPECT_EQ(TextOf(ShopSceneBuilder::kKdRatioText), "-");
    EXPECT_EQ(TextOf(ShopSceneBuilder::kFinishedMatchesText), "0");
}

}  // namespace
