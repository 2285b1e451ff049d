/*
 * Drives the fade frame by frame and reads its effect from the panel's alpha and active flag, the
 * two spinners and the tip text. The fixture registers the scenes, loads one that holds a fader
 * and then takes the shared instance. A fade makes its first step inside the call and one more in
 * each later frame, so the expected values count the call as a step. The instance outlives scene
 * loads, which lets the later tests bring in a second fader or a controller and check that both
 * leave or use the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/FadingController.h"
#include "game/hud/ScreenFading.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::SceneManager;

namespace {

// Frames of a quarter of the fade's second, exact in binary.
constexpr float kQuarter = 0.25f;

// The image and text fields are filled only once AddComponent has returned, each from a new child
// of the fader's own object.
ScreenFading& BuildFader(const std::string& name) {
    auto& root = GameObject::Create(name);
    auto& fader = root.AddComponent<ScreenFading>();
    auto child = [&](const char* childName) -> GameObject& { return GameObject::Create(childName, &root.transform()); };
    fader._panel = &child("Panel").AddComponent<engine::ui::Image>();
    fader._progress = &child("Spinner").AddComponent<engine::ui::Image>();
    fader._progress2 = &child("Spinner2").AddComponent<engine::ui::Image>();
    fader.TipText = &child("Tip").AddComponent<engine::ui::Text>();
    return fader;
}

// "FaderScene" holds a fader, "FaderScene2" a fader and a FadingController, "Empty" nothing.
bool RegisterFaderScenes() {
    SceneManager::RegisterBuilder("FaderScene", [](engine::Scene&) { BuildFader("Fader"); });
    SceneManager::RegisterBuilder("FaderScene2", [](engine::Scene& s) {
        BuildFader("LaterFader");
        s.CreateObject("Uncover").AddComponent<FadingController>();
    });
    SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
    return true;
}

// The scenes are registered by a member initialiser, so they exist before the constructor body
// loads the first one.
class Fading : public ::testing::Test {
protected:
    Fading() {
        SceneManager::LoadScene("FaderScene");
        clients.Step(kQuarter);   // frame time is now a quarter second, also for calls between frames
        fader = ScreenFading::Instance->get();
    }
    float Alpha() const { return fader->_panel->color.a; }
    bool PanelActive() const { return fader->_panel->gameObject().activeSelf(); }
    bool TipShown() const { return fader->TipText->gameObject().activeSelf(); }
    bool SpinnersOn() const { return fader->_progress->enabled() && fader->_progress2->enabled(); }
    float SpinnerAngle(const engine::ui::Image& spinner) const {
        return spinner.transform().localEulerAngles().z;
    }
    void Step() { clients.Step(kQuarter); }

    bool mRegistered = RegisterFaderScenes();
    test::ClientHarness clients{1};
    ScreenFading* fader = nullptr;
};

TEST_F(Fading, TheFirstFaderStartsClearAndIsKeptAcrossLoads) {
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(SpinnersOn());
    SceneManager::LoadScene("Empty");
    Step();
    EXPECT_TRUE(ScreenFading::Instance->Is(fader));
    EXPECT_EQ(fader->gameObject().scene().name(), "DontDestroyOnLoad");
}

// With a duration of 1 each frame adds 0.25. An alpha of exactly 1 still takes one more step,
// which is why the fade rests at 1.25.
TEST_F(Fading, AFadeInStepsTheAlphaByFrameTimeAndStaysCovering) {
    fader->FadeIn(1.f);
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(Alpha(), 0.25f) << "the first step is in the frame of the call";
    for (float expected : {0.5f, 0.75f, 1.f, 1.25f}) {
        Step();
        EXPECT_EQ(Alpha(), expected);
    }
    Step();
    Step();
    EXPECT_EQ(Alpha(), 1.25f) << "the overshoot stays";
    EXPECT_TRUE(PanelActive());
}

// A duration of 0.5 takes 0.5 off per quarter-second frame: 1 becomes 0.5 in the call, then 0,
// then -0.5. The panel goes inactive one frame after the alpha has passed below 0.
TEST_F(Fading, AFadeOutUncoversAndThenDeactivatesThePanel) {
    fader->FadeIn(0.f);
    Step();
    fader->FadeOut(0.5f);
    EXPECT_EQ(Alpha(), 0.5f);
    Step();
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_TRUE(PanelActive()) << "0 is still in the loop";
    Step();
    EXPECT_EQ(Alpha(), -0.5f);
    Step();
    EXPECT_FALSE(PanelActive());
}

// The alpha reaches its end within the call, but the panel is deactivated only in the next frame,
// as with a timed fade-out.
TEST_F(Fading, AFadeOfNoDurationCoversOrUncoversAtOnce) {
    fader->FadeIn(0.f);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(PanelActive());
    Step();
    EXPECT_EQ(Alpha(), 1.f);

    fader->FadeOut(0.f);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_TRUE(PanelActive());
    Step();
    EXPECT_FALSE(PanelActive());
}

TEST_F(Fading, FadeOutOnAClearScreenStartsNothing) {
    fader->FadeOut(1.f);
    EXPECT_FALSE(PanelActive());
    Step();
    EXPECT_FALSE(PanelActive());
}

// The alpha reached so far is dropped: a fade-out begun at 0.5 gives 1 - 0.25 = 0.75, and a
// fade-in begun at 0.5 gives 0 + 0.25.
TEST_F(Fading, AnInterruptingFadeRestartsFromItsOwnEnd) {
    fader->FadeIn(1.f);
    Step();   // 0.5
    fader->FadeOut(1.f);
    EXPECT_EQ(Alpha(), 0.75f) << "a fade-out starts from covered";
    Step();   // 0.5
    fader->FadeIn(1.f);
    EXPECT_EQ(Alpha(), 0.25f) << "a fade-in starts from clear";
}

TEST_F(Fading, SpinnersTurnOppositeWaysUntilAFadeOutBegins) {
    fader->FadeIn(2.f);
    EXPECT_TRUE(SpinnersOn());
    // From 0 and 180 degrees, a quarter turn each way per frame, the first within the call.
    EXPECT_NEAR(SpinnerAngle(*fader->_progress), 90.f, 1e-3f);
    // The second spinner counts down from 180, so both read 90 here; the next frame tells them
    // apart as 180 and 0.
    EXPECT_NEAR(SpinnerAngle(*fader->_progress2), 90.f, 1e-3f);
    Step();
    EXPECT_NEAR(SpinnerAngle(*fader->_progress), 180.f, 1e-3f);
    EXPECT_NEAR(SpinnerAngle(*fader->_progress2), 0.f, 1e-3f);
    fader->FadeOut(1.f);
    Step();
    EXPECT_FALSE(SpinnersOn());
}

// The fade-in comes in the same frame as the fade-out, before a step could finish it, and the
// spinners stay off for the new fade too.
TEST_F(Fading, AFadeInDuringAFadeOutShowsNoSpinners) {
    fader->FadeIn(0.f);
    Step();
    fader->FadeOut(1.f);
    fader->FadeIn(1.f);
    EXPECT_FALSE(SpinnersOn());
    Step();
    EXPECT_FALSE(SpinnersOn());
}

TEST_F(Fading, TheTipShowsWhenAFadeEndsOnlyWhileTipOn) {
    for (bool tipOn : {false, true}) {
        SCOPED_TRACE(tipOn);
        *ScreenFading::TipOn = tipOn;
        fader->FadeIn(0.5f);
        EXPECT_FALSE(TipShown()) << "hidden during every fade";
        // With a duration of 0.5 the alpha is 0.5 in the call, then 1 and 1.5; the third frame
        // ends the fade and decides on the tip.
        clients.Run(3, kQuarter);
        EXPECT_EQ(TipShown(), tipOn);
        fader->FadeOut(0.f);
        EXPECT_FALSE(TipShown());
        Step();
        EXPECT_EQ(TipShown(), tipOn);
    }
}

TEST_F(Fading, ALaterFaderDestroysItselfAndTheFirstKeepsCovering) {
    fader->FadeIn(0.f);
    SceneManager::LoadScene("FaderScene2");
    Step();
    EXPECT_TRUE(ScreenFading::Instance->Is(fader));
    EXPECT_EQ(GameObject::Find("LaterFader"), nullptr);
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(Alpha(), 1.f);
    Step();   // the new scene's FadingController starts and uncovers over a second
    EXPECT_EQ(Alpha(), 0.75f);
    // From 0.75 the five frames give 0.5, 0.25, 0 and -0.25, and the fifth deactivates the panel.
    clients.Run(5, kQuarter);
    EXPECT_FALSE(PanelActive());
}

// The instance reads as none straight after Destroy, before a frame has passed. The controller
// then starts with no fader to call.
TEST_F(Fading, ADestroyedFaderReadsAsNoneAndTheControllerDoesNothing) {
    engine::Object::Destroy(&fader->gameObject());
    EXPECT_FALSE(*ScreenFading::Instance);
    GameObject::Create("Uncover").AddComponent<FadingController>();
    Step();
    EXPECT_FALSE(*ScreenFading::Instance);
}

}  // namespace
