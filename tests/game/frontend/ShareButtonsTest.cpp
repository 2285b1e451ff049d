// The main screen's outward links: share, rate and store buttons pressed by pointer, as the headless
// share backend records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/share/NullShareBackend.h"
#include "engine/share/ShareBackend.h"
#include "game/frontend/Stats.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/frontend/ShopScreen.h"

using namespace torvex;

namespace {

class OutwardLinks : public ::testing::Test {
protected:
    // The order matters: the match count must be saved and the earlier client gone before the
    // tested screen is built, because the rate button depends on the stored count.
    OutwardLinks() {
        test::PrepareMatchFlow(10);
        {
            test::ShopScreen earlier(false);   // enough finished matches for the rate button
            engine::PlayerPrefs::SetInt(Stats::kFinishedMatchesKey, ShopSceneBuilder::kMinFinishedMatchesToRate);
            engine::PlayerPrefs::Save();
        }
        screen = std::make_unique<test::ShopScreen>();
    }
    static engine::NullShareBackend& Backend() { return engine::Engine::Current().Service<engine::NullShareBackend>(); }
    static std::string StorePage() {
        return "https://play.store.example/store/apps/details?id=" + engine::Application::identifier();
    }

    // Held by pointer so that its construction can wait until the constructor body has written the
    // preferences.
    std::unique_ptr<test::ShopScreen> screen;
};

TEST_F(OutwardLinks, TheHeadlessBackendIsTheNullOne) {
    // Compares addresses, not types: the links must go through the very object whose records the
    // other tests read.
    EXPECT_EQ(&engine::ShareBackend::Current(), &Backend());
    EXPECT_EQ(engine::Application::identifier(), "com.palvine.torvex");
}

TEST_F(OutwardLinks, ShareSendsAMailWithTheEncodedSubjectAndBodyAndCopiesTheBody) {
    ASSERT_TRUE(screen->Press(ShopSceneBuilder::kShareButton));
    // Fatal on a mismatch, since the next check indexes the first entry.
    ASSERT_EQ(Backend().openedUrls().size(), 1u);
    EXPECT_EQ(Backend().openedUrls()[0],
              "mailto:?subject=Torvex&body=Hey%21%20Check%20out%20this%20cool%20Torvex%20game%20"
              "https%3A%2F%2Fplay.store.example%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.palvine.torvex");
    // The clipboard gets the plain text, while the mail link carries the same text
    // percent-encoded, a space as %20 and a slash as %2F.
    EXPECT_EQ(Backend().clipboardText(), "Hey! Check out this cool Torvex game " + StorePage());
}

TEST_F(OutwardLinks, RateAndStoreOpenTheStoresWebPageOfTheApplication) {
    // The stored count equals the minimum exactly, which is enough for the button to show.
    ASSERT_TRUE(test::ShopScreen::Shown(ShopSceneBuilder::kRateButton));
    ASSERT_TRUE(screen->Press(ShopSceneBuilder::kRateButton));
    ASSERT_TRUE(screen->Press(ShopSceneBuilder::kStoreButton));
    // Comparing the whole list also proves that each press opened one page and no more.
    EXPECT_EQ(Backend().openedUrls(), (std::vector<std::string>{StorePage(), StorePage()}));
    EXPECT_TRUE(Backend().clipboardText().empty());
}

}  // namespace
