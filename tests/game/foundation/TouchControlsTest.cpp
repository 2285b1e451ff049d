/*
 * Feeds simulated fingers to the touch controls and reads the outcome by name through
 * UniversalInput, as game code would. The look pad, buttons and stick write axes and flags into
 * TouchInput, and its late step clears the pressed flags once the frame's Update has read them.
 * Pointer calls made between two steps are seen together by the next Update, so where a step is
 * placed decides which events share a frame. The fixture leaves the canvas hidden, so tests that
 * put fingers on the screen call ShowControls first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/StickArea.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/foundation/TouchJoystick.h"
#include "game/foundation/UniversalInput.h"
#include "tests/engine/ui/UiFixture.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Input;

namespace {

// Reads a button the way the shooting component does: through UniversalInput in Update.
class ButtonProbe final : public engine::Behaviour {
public:
    explicit ButtonProbe(std::string name) : mName(std::move(name)) {}
    struct Reading {
        bool held, down;
        bool operator==(const Reading&) const = default;
    };
    std::vector<Reading> readings;

protected:
    // Takes one reading per frame, after that frame's pointer events and before the late step
    // clears the pressed flags. Reading after Step returns would miss the pressed flag.
    void Update() override { readings.push_back({UniversalInput::GetButton(mName), UniversalInput::GetButtonDown(mName)}); }

private:
    std::string mName;
};

// The touch-controls canvas on an 800 x 600 screen: a look pad over the right half with a fire button
// on it that bubbles to it, a jump button top left and a fixed stick of radius 50 bottom left.
class TouchControls : public torvex::test::UiFixture {
protected:
    TouchControls() {
        // Set before a pad exists, because a pad reads the density when it wakes; 0 makes it fall
        // back to 160. Sensitivity is static and one test changes it, so it is put back to 1 for
        // each test.
        engine::Screen::SetDpi(0.f);
        *TouchArea::Sensitivity = 1.f;
        input = &canvas->gameObject().AddComponent<TouchInput>();   // hides the canvas at once

        look = &Panel("LookPad", {600, 300}, {400, 600}).gameObject().AddComponent<TouchArea>();
        fire = &AddButton("Fire", {700, 100}, "Fire1");
        // Pointer events on the button are passed on to the pad, so one finger can hold fire and
        // drag the view.
        fire->_bubbleTarget = look;
        AddButton("Jump", {100, 500}, "Jump");

        // The stick's radius is half its width, 100 / 2 = 50, and a finger's offset is divided by
        // it to give the axis value.
        auto& stickImage = Panel("Stick", {100, 100}, {100, 100});
        stick = &stickImage.gameObject().AddComponent<TouchJoystick>();
        stick->_thumb = &Rect("Thumb", {0, 0}, {20, 20}, &stickImage.transform());
        stick->_horizontalAxisName = "Horizontal";
        stick->_verticalAxisName = "Vertical";
    }

    TouchButton& AddButton(const std::string& name, Vector2 centre, std::string buttonName) {
        auto& button = Panel(name, centre, {80, 80}).gameObject().AddComponent<TouchButton>();
        button._buttonName = std::move(buttonName);
        return button;
    }
    void ShowControls() {
        TouchInput::Show();
        clients.Step();   // the buttons start
    }
    static float Axis(const char* name) { return UniversalInput::GetAxis(name); }

    // Borrowed pointers to components owned by their game objects. The floating stick test
    // destroys the fixed stick's object, after which stick must not be used there.
    TouchInput* input = nullptr;
    TouchArea* look = nullptr;
    TouchButton* fire = nullptr;
    TouchJoystick* stick = nullptr;
};

TEST_F(TouchControls, WakingRegistersTheNamesAtZeroRaisesTheCanvasOrderAndHidesIt) {
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    EXPECT_EQ(canvas->sortingOrder, 1);
    for (auto axis : TouchInput::kAxisNames) EXPECT_EQ(TouchInput::GetAxis(axis), 0.f) << axis;
    for (auto button : TouchInput::kButtonNames) {
        EXPECT_FALSE(TouchInput::GetButton(button)) << button;
        EXPECT_FALSE(TouchInput::GetButtonDown(button)) << button;
    }
    EXPECT_TRUE(TouchInput::sInstance->Is(input));
}

TEST_F(TouchControls, ANameNeverWrittenThrowsAndWritingOneRegistersItsFlagForGood) {
    EXPECT_THROW(UniversalInput::GetAxis("Strafe"), std::out_of_range);
    EXPECT_THROW(UniversalInput::GetButtonDown("Crouch"), std::out_of_range);
    // A try block instead of EXPECT_THROW, because the message is checked as well: it has to name
    // the missing button.
    try {
        UniversalInput::GetButton("Crouch");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Crouch"), std::string::npos);
    }

    ShowControls();
    // Writing creates the entry, so the names that threw above can be read from here on.
    TouchInput::SetButton("Crouch", true);
    TouchInput::SetAxis("Strafe", 0.5f);
    clients.Run(2);
    EXPECT_TRUE(UniversalInput::GetButtonDown("Crouch")) << "the late step clears only the registered six";
    EXPECT_EQ(UniversalInput::GetAxis("Strafe"), 0.5f);
}

TEST_F(TouchControls, APressIsSeenOnceAndHeldUntilTheRelease) {
    ShowControls();
    // Created after ShowControls has taken its step, so the first reading belongs to the frame of
    // the press. The three steps then give pressed and held, held only, and neither.
    auto& probe = GameObject::Create("Reader").AddComponent<ButtonProbe>("Jump");
    Input::PointerDown(0, {100, 500});
    clients.Step();
    clients.Step();
    Input::PointerUp(0, {100, 500});
    clients.Step();
    using R = ButtonProbe::Reading;
    EXPECT_EQ(probe.readings, (std::vector<R>{{true, true}, {true, false}, {false, false}}));
}

TEST_F(TouchControls, APressAndReleaseInOneDispatchReadsNeitherHeldNorPressed) {
    ShowControls();
    auto& probe = GameObject::Create("Reader").AddComponent<ButtonProbe>("Jump");
    Input::PointerDown(0, {100, 500});
    // The release clears the pressed flag along with the held one before Update runs, so a tap
    // this short never reaches the reader.
    Input::PointerUp(0, {100, 500});
    clients.Step();
    ASSERT_EQ(probe.readings.size(), 1u);
    EXPECT_FALSE(probe.readings[0].held);
    EXPECT_FALSE(probe.readings[0].down);
}

TEST_F(TouchControls, ASecondFingerOnAHeldButtonIsNoNewPressAndEitherReleaseFreesIt) {
    ShowControls();
    Input::PointerDown(0, {100, 500});
    clients.Step();
    Input::PointerDown(1, {110, 490});
    clients.Step();
    EXPECT_TRUE(UniversalInput::GetButton("Jump"));
    EXPECT_FALSE(UniversalInput::GetButtonDown("Jump"));
    // Finger 0 is still down here, yet lifting finger 1 alone is enough to free the button.
    Input::PointerUp(1, {110, 490});
    clients.Step();
    EXPECT_FALSE(UniversalInput::GetButton("Jump")) << "the button does not track which finger pressed it";
}

TEST_F(TouchControls, LookAxesAreTheLastDragInInchesTimesTheSensitivity) {
    // An axis is pixels times sensitivity divided by density. For a 20 px drag the cases give 20 *
    // 2 / 160 = 0.25, 20 / 320 = 0.0625, and 0 when the sensitivity is 0.
    struct Case {
        float dpi, sensitivity, expectedX;
    } cases[] = {
        {0.f, 2.f, 20.f * 2.f / 160.f},   // no reported density: 160
        {320.f, 1.f, 20.f / 320.f},
        {320.f, 0.f, 0.f},
    };
    ShowControls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetDpi(c.dpi);
        *TouchArea::Sensitivity = c.sensitivity;
        // The pad reads the density when it wakes.
        auto& pad = Panel("Pad", {600, 300}, {400, 600}).gameObject().AddComponent<TouchArea>();
        // The new pad lies over the fixture's look pad and takes the finger in its place, which is
        // why the density of this case counts and not the one set in the constructor.
        Input::PointerDown(0, {600, 300});
        Input::PointerMove(0, {620, 290});
        clients.Step();
        EXPECT_FLOAT_EQ(Axis("Mouse X"), c.expectedX);
        // The finger goes 10 px down for 20 px right, so Y is minus half of X: -0.125 where X is
        // 0.25.
        EXPECT_FLOAT_EQ(Axis("Mouse Y"), -10.f * c.expectedX / 20.f);
        clients.Step();   // the finger held still
        EXPECT_EQ(Axis("Mouse X"), 0.f);
        Input::PointerUp(0, {620, 290});
        clients.Step();
        // Removed at once, so that the next case starts without this pad under the finger.
        engine::Object::DestroyImmediate(&pad.gameObject());
    }
}

TEST_F(TouchControls, MovesWithinTheDragThresholdDoNotTurnTheView) {
    ShowControls();
    Input::PointerDown(0, {600, 300});
    // 9 px from the press is below the 10 px threshold, so no drag begins and the axis stays at 0.
    Input::PointerMove(0, {609, 300});
    clients.Step();
    EXPECT_EQ(Axis("Mouse X"), 0.f);
    Input::PointerMove(0, {612, 300});   // past 10 px: the whole way from the press counts
    clients.Step();
    // The result is 12 / 160 = 0.075, not the 3 px moved since the last step nor the 2 px beyond
    // the threshold.
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 12.f / 160.f);
}

TEST_F(TouchControls, TwoFingersOnTheLookPadOnlyTheCapturedOneTurns) {
    ShowControls();
    Input::PointerDown(0, {500, 300});
    Input::PointerDown(1, {700, 400});
    // The first finger to drag captures the pad. The 80 px that finger 1 then moves upwards are
    // dropped, which is why Y stays 0 while X is 40 / 160 = 0.25.
    Input::PointerMove(0, {540, 300});
    Input::PointerMove(1, {700, 480});
    clients.Step();
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 40.f / 160.f);
    EXPECT_EQ(Axis("Mouse Y"), 0.f);

    Input::PointerUp(0, {540, 300});
    Input::PointerMove(1, {700, 400});   // the second finger is captured by this drag: no movement yet
    clients.Step();
    EXPECT_EQ(Axis("Mouse Y"), 0.f);
    // Only movement after the capture counts: 400 to 360 is -40 px, so Y becomes -0.25. Counting
    // from the original press, also at 400, or from 480 would confuse the view with movement made
    // before the pad followed this finger.
    Input::PointerMove(1, {700, 360});
    clients.Step();
    EXPECT_FLOAT_EQ(Axis("Mouse Y"), -40.f / 160.f);
}

TEST_F(TouchControls, OneFingerSteersTheStickWhileAnotherTurnsTheView) {
    ShowControls();
    Input::PointerDown(0, {100, 100});
    Input::PointerDown(1, {600, 300});
    Input::PointerMove(0, {100, 150});
    Input::PointerMove(1, {580, 300});
    clients.Step();
    // 50 px up on a radius of 50 is full deflection. Unlike a look axis, which reports movement
    // and falls to 0 when the finger rests, a stick axis reports position and keeps its value.
    EXPECT_EQ(Axis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(Axis("Mouse X"), -20.f / 160.f);
    Input::PointerUp(1, {580, 300});
    clients.Step();
    EXPECT_EQ(Axis("Vertical"), 1.f) << "lifting the look finger leaves the stick alone";
    EXPECT_EQ(Axis("Mouse X"), 0.f);
}

TEST_F(TouchControls, AFingerOnTheFireButtonAlsoTurnsTheView) {
    ShowControls();
    Input::PointerDown(0, {700, 100});
    Input::PointerMove(0, {730, 100});
    clients.Step();
    EXPECT_TRUE(UniversalInput::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 30.f / 160.f);
    // The release has to reach the pad through the button as well; otherwise the pad would still
    // count this finger as dragging.
    Input::PointerUp(0, {730, 100});
    clients.Step();
    EXPECT_FALSE(UniversalInput::GetButton("Fire1"));
    EXPECT_FALSE(look->IsCurrentlyDragging());
}

TEST_F(TouchControls, StickDeflectionBecomesAxesUpToTheRadius) {
    // The offset is limited to the radius of 50, divided by it and multiplied by maxValue; with
    // applyDeltaTime it is also multiplied by the frame length. So (30, -40) has length 50 and
    // gives (0.6, -0.8), while (0, 200) is cut to (0, 50) and with a maximum of 2 gives (0, 2).
    // The thumb shows the limited offset in pixels, untouched by maxValue or delta time.
    struct Case {
        Vector2 offset;
        float maxValue;
        bool applyDeltaTime;
        Vector2 expectedAxes, expectedThumb;
    } cases[] = {
        {{25, 0}, 1.f, false, {0.5f, 0.f}, {25, 0}},
        {{30, -40}, 1.f, false, {0.6f, -0.8f}, {30, -40}},     // exactly on the radius: kept
        {{0, 200}, 2.f, false, {0.f, 2.f}, {0, 50}},           // beyond: stopped at the radius
        {{-100, 0}, 1.f, true, {-torvex::test::kFrame, 0.f}, {-50, 0}},
    };
    ShowControls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x);
        stick->_maxValue = c.maxValue;
        stick->_applyDeltaTime = c.applyDeltaTime;
        Input::PointerDown(0, {100, 100});
        Input::PointerMove(0, Vector2(100, 100) + c.offset);
        clients.Step();
        EXPECT_NEAR(Axis("Horizontal"), c.expectedAxes.x, 1e-5f);
        EXPECT_NEAR(Axis("Vertical"), c.expectedAxes.y, 1e-5f);
        EXPECT_TRUE(stick->_thumb->anchoredPosition() == c.expectedThumb);
        clients.Step();
        EXPECT_NEAR(Axis("Horizontal"), c.expectedAxes.x, 1e-5f) << "a finger held still keeps the stick deflected";
        Input::PointerUp(0, Vector2(100, 100) + c.offset);
        clients.Step();
        EXPECT_EQ(Axis("Horizontal"), 0.f);
        EXPECT_EQ(Axis("Vertical"), 0.f);
        EXPECT_TRUE(stick->_thumb->anchoredPosition() == Vector2::zero);
    }
}

TEST_F(TouchControls, TheNewestFingerTakesTheStickOver) {
    ShowControls();
    Input::PointerDown(0, {100, 100});
    Input::PointerMove(0, {125, 100});
    clients.Step();
    // Unlike the look pad, which keeps its first finger, the stick hands over to the latest press.
    // Offsets then start from that press: 75 - 100 = -25, and -25 / 50 = -0.5.
    Input::PointerDown(1, {100, 100});
    Input::PointerMove(1, {100, 75});
    Input::PointerMove(0, {150, 100});   // ignored from now on
    clients.Step();
    EXPECT_EQ(Axis("Horizontal"), 0.f) << "only the second finger's offset from its own press counts";
    EXPECT_EQ(Axis("Vertical"), -0.5f);
    // Lifting the finger that lost the stick must not reset it; the release that centres it comes
    // from finger 1.
    Input::PointerUp(0, {150, 100});
    clients.Step();
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_EQ(Axis("Vertical"), -0.5f);
    Input::PointerUp(1, {100, 75});
    clients.Step();
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(Axis("Vertical"), 0.f);
}

TEST_F(TouchControls, AStickOfZeroWidthSendsZeroAxesNotNaN) {
    // Zero width means a radius of 0, so dividing the offset by the radius would spoil both the
    // axes and the thumb position.
    stick->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
    ShowControls();
    // Pressed through the stick's own handler: a rectangle of no size is never hit.
    engine::ui::PointerEventData finger;
    finger.pointerId = 0;
    finger.pressPosition = {100, 100};
    // The press comes before the drag, because the stick measures the drag from the finger that
    // pressed it.
    stick->OnPointerDown(finger);
    finger.position = {130, 100};
    stick->OnDrag(finger);
    clients.Step();
    EXPECT_EQ(Axis("Horizontal"), 0.f);
    EXPECT_EQ(Axis("Vertical"), 0.f);
    EXPECT_FALSE(std::isnan(stick->_thumb->anchoredPosition().x));
}

TEST_F(TouchControls, HidingTheCanvasReleasesEveryButtonAndZeroesEveryAxis) {
    ShowControls();
    Input::PointerDown(0, {700, 100});   // fire, bubbling to the look pad
    Input::PointerMove(0, {740, 100});
    Input::PointerDown(1, {100, 500});   // jump
    Input::PointerDown(2, {100, 100});   // the stick
    Input::PointerMove(2, {140, 100});
    clients.Step();
    // These asserts make sure there is something to clear; without them the checks after Hide
    // could pass on controls that never reacted.
    ASSERT_TRUE(UniversalInput::GetButton("Fire1"));
    ASSERT_TRUE(UniversalInput::GetButton("Jump"));
    ASSERT_NE(Axis("Horizontal"), 0.f);
    ASSERT_NE(Axis("Mouse X"), 0.f);

    // None of the three fingers is lifted and no step follows, so the reset has to happen within
    // this call and not through pointer releases or the late step.
    TouchInput::Hide();
    for (auto button : TouchInput::kButtonNames) EXPECT_FALSE(UniversalInput::GetButton(button)) << button;
    for (auto axis : TouchInput::kAxisNames) EXPECT_EQ(Axis(std::string(axis).c_str()), 0.f) << axis;
    EXPECT_FALSE(look->IsCurrentlyDragging());
}

TEST_F(TouchControls, TheFloatingStickAppearsUnderTheFingerAndHidesWhenItLifts) {
    // The fixed stick writes the same two axes, so it is removed to leave the floating one as
    // their only source.
    engine::Object::DestroyImmediate(&stick->gameObject());
    auto& area = Panel("StickArea", {200, 300}, {400, 600});   // the left half
    auto& floating = Rect("FloatingStick", {0, 0}, {100, 100}, &area.transform());
    // Anchored to the middle of the area, so anchoredPosition is measured from (200, 300). A press
    // at (250, 150) therefore places the stick at (50, -150).
    floating.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& floatingStick = floating.gameObject().AddComponent<TouchJoystick>();
    floatingStick._horizontalAxisName = "Horizontal";
    floatingStick._verticalAxisName = "Vertical";
    area.gameObject().AddComponent<StickArea>()._stick = &floatingStick;
    ShowControls();
    EXPECT_FALSE(floating.gameObject().activeSelf());

    Input::PointerDown(0, {250, 150});
    Input::PointerMove(0, {275, 150});
    clients.Step();
    EXPECT_TRUE(floating.gameObject().activeSelf());
    EXPECT_TRUE(floating.anchoredPosition() == Vector2(50, -150)) << "centred under the finger";
    // The stick is centred where the finger went down, so only the 25 px moved since then count:
    // 25 / 50 = 0.5.
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);

    Input::PointerUp(0, {275, 150});
    clients.Step();
    EXPECT_FALSE(floating.gameObject().activeSelf());
    EXPECT_EQ(Axis("Horizontal"), 0.f);
}

}  // namespace
