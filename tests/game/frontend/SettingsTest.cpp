// The settings on the main screen: loaded and applied from the first frame, changed through the
// settings panel's sliders by pointer, stored, and kept across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/foundation/TouchArea.h"
#include "game/frontend/Settings.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/frontend/ShopScreen.h"

using namespace torvex;
using engine::PlayerPrefs;

namespace {

class SettingsOnTheMainScreen : public ::testing::Test {
protected:
    // Runs before the test body, so the match flow is prepared by the time a test builds its first
    // ShopScreen, as that class requires.
    SettingsOnTheMainScreen() { test::PrepareMatchFlow(10); }

    static engine::ui::Slider& SliderNamed(const char* name) {
        return *engine::GameObject::Find(name)->GetComponent<engine::ui::Slider>();
    }
    // The ASSERT macros return only from this helper, so after a failed press the calling test
    // still runs on, with the failure recorded.
    static void OpenPanel(test::ShopScreen& screen) {
        ASSERT_TRUE(screen.Press(ShopSceneBuilder::kSettingsButton));
        ASSERT_TRUE(test::ShopScreen::Shown(SettingsPanel::kPanel));
    }
    // Linear interpolation with x as the low end and y as the high end: for a range of 10 to 50, a
    // fraction of 0.25 gives 10 + 40 * 0.25 = 20.
    static float Range(engine::Vector2 range, float fraction) { return range.x + (range.y - range.x) * fraction; }
};

TEST_F(SettingsOnTheMainScreen, TheStoredSensitivityAndVolumeHoldFromTheFirstFrame) {
    // Loading the scene is all that has happened here, so the two values below must be applied
    // during the load and not by a later update.
    test::ShopScreen screen(false);   // built, not a frame stepped
    EXPECT_EQ(*TouchArea::Sensitivity, Settings::kDefaultTouchSensitivity);
    EXPECT_EQ(engine::AudioListener::volume(), Settings::kDefaultSoundVolume);
}

TEST_F(SettingsOnTheMainScreen, TheSensitivitySliderIsStoredAndAppliedOnceWhenThePanelIsLeft) {
    test::ShopScreen screen;
    OpenPanel(screen);
    const auto range = Settings::Shared()->touchSensitivityRange;
    EXPECT_FLOAT_EQ(SliderNamed(SettingsPanel::kTouchSensitivitySlider).value(), Settings::kDefaultTouchSensitivity);

    // The drag takes the slider through other values and the press then settles it at a quarter.
    // Neither gesture may store or apply anything, and only the last value may count when the
    // panel closes.
    ASSERT_TRUE(screen.Drag(SettingsPanel::kTouchSensitivitySlider, 0.1f, 0.9f));
    ASSERT_TRUE(screen.PressAt(SettingsPanel::kTouchSensitivitySlider, 0.25f));
    const float chosen = SliderNamed(SettingsPanel::kTouchSensitivitySlider).value();
    // The pointer lands only near the wanted value, so this check allows 1 unit. The later ones
    // compare exactly against the value read back from the slider.
    EXPECT_NEAR(chosen, Range(range, 0.25f), 1.f);
    EXPECT_FALSE(PlayerPrefs::HasKey(Settings::kTouchSensitivityKey)) << "nothing stored while the panel is open";
    EXPECT_EQ(*TouchArea::Sensitivity, Settings::kDefaultTouchSensitivity) << "nor applied";

    ASSERT_TRUE(screen.Press(SettingsPanel::kBackButton));
    EXPECT_FALSE(test::ShopScreen::Shown(SettingsPanel::kPanel));
    EXPECT_EQ(PlayerPrefs::GetFloat(Settings::kTouchSensitivityKey), chosen);
    EXPECT_EQ(*TouchArea::Sensitivity, chosen);
}

TEST_F(SettingsOnTheMainScreen, TheSoundSliderStoresAndAppliesEveryValueAsItMoves) {
    test::ShopScreen screen;
    OpenPanel(screen);
    // Zero comes last on purpose to the check: a silent volume has to be stored as a real value
    // and not be taken for a missing one.
    for (float fraction : {0.25f, 0.75f, 0.f}) {
        ASSERT_TRUE(screen.PressAt(SettingsPanel::kSoundVolumeSlider, fraction));
        const float value = SliderNamed(SettingsPanel::kSoundVolumeSlider).value();
        EXPECT_NEAR(value, fraction, 0.01f);
        // The fallback of -1 lies outside the slider's values, so a key that was never written
        // cannot pass for a stored 0.
        EXPECT_EQ(PlayerPrefs::GetFloat(Settings::kSoundVolumeKey, -1.f), value) << "stored at once";
        EXPECT_EQ(engine::AudioListener::volume(), value) << "applied at once";
    }
}

TEST_F(SettingsOnTheMainScreen, SettingsAreKeptAcrossARestart) {
    float sensitivity = 0.f, volume = 0.f;
    {
        // The inner scope ends the first client before the second is built, so the values can only
        // come back through the stored preferences.
        test::ShopScreen first;
        OpenPanel(first);
        ASSERT_TRUE(first.PressAt(SettingsPanel::kTouchSensitivitySlider, 0.8f));
        ASSERT_TRUE(first.PressAt(SettingsPanel::kSoundVolumeSlider, 0.4f));
        sensitivity = SliderNamed(SettingsPanel::kTouchSensitivitySlider).value();
        volume = SliderNamed(SettingsPanel::kSoundVolumeSlider).value();
        // Leaving the panel is what stores the sensitivity. The volume is already stored by its
        // own press, so without this line only the sensitivity would be lost.
        ASSERT_TRUE(first.Press(SettingsPanel::kBackButton));
    }
    test::ShopScreen second(false);
    EXPECT_EQ(*TouchArea::Sensitivity, sensitivity);
    EXPECT_EQ(engine::AudioListener::volume(), volume);
    // Opens the client that is already loaded, so the sliders are checked on the same start whose
    // applied values were just compared.
    second.Open();
    OpenPanel(second);
    EXPECT_EQ(SliderNamed(SettingsPanel::kTouchSensitivitySlider).value(), sensitivity);
    EXPECT_EQ(SliderNamed(SettingsPanel::kSoundVolumeSlider).value(), volume);
}

TEST_F(SettingsOnTheMainScreen, AStoredValueThatIsNotANumberOrOutOfRangeTakesTheDefault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The rows cover not-a-number, below the range, above it and both infinities. The last pairs a
    // sensitivity of zero, which is refused too, with a volume just past 1. Each is replaced by
    // the default and not moved to the nearest end of the range.
    const struct {
        float sensitivity, volume;
    } cases[] = {{nan, nan}, {-5.f, -0.5f}, {1e6f, 3.f}, {inf, -inf}, {0.f, 1.0001f}};
    for (const auto& c : cases) {
        {
            // This client has loaded its settings before the bad values are written, so they are
            // not examined here. The client built after this scope reads them during its load.
            test::ShopScreen writer(false);
            PlayerPrefs::SetFloat(Settings::kTouchSensitivityKey, c.sensitivity);
            PlayerPrefs::SetFloat(Settings::kSoundVolumeKey, c.volume);
            PlayerPrefs::SetFloat(Settings::kMusicVolumeKey, c.volume);
            PlayerPrefs::Save();
        }
        test::ShopScreen screen(false);
        const auto settings = Settings::Shared();
        EXPECT_EQ(settings->TouchSensitivity, Settings::kDefaultTouchSensitivity) << c.sensitivity;
        EXPECT_EQ(settings->SoundVolume, Settings::kDefaultSoundVolume) << c.volume;
        EXPECT_EQ(settings->MusicVolume, Settings::kDefaultMusicVolume) << c.volume;
        EXPECT_EQ(*TouchArea::Sensitivity, Settings::kDefaultTouchSensitivity) << c.sensitivity;
        EXPECT_EQ(engine::AudioListener::volume(), Settings::kDefaultSoundVolume) << c.volume;
    }
}

}  // namespace
