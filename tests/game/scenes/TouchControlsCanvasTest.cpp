#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"
#include "game/foundation/UniversalInput.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/TouchControlsCanvas.h"
#include "game/scenes/TouchControlsLayout.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Input;
using Layout = TouchControlsLayout;

namespace {

constexpr int kFinger = 1;

engine::Vector2 CentreOf(const Layout::Placement& p) { return p.ReferenceMin() + p.size * 0.5f; }

// The template instantiated on a screen of the layout's reference size (scale 1, so layout pixels are
// screen pixels), the look sensitivity set so that a drag of 160 pixels reads as 1.
class TouchControlsCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameSetup::RegisterAll(); }

    TouchControlsCanvasTest() {
        const Vector2 screen = Layout::kReferenceResolution;
        engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        engine::Screen::SetDpi(0.f);
        *TouchArea::Sensitivity = 1.f;
        input = &TouchControlsCanvas::Create();
    }

    void ShowAndStart() {
        TouchInput::Show();
        clients.Step();   // the buttons start and show their images
    }
    static const engine::ui::DrawList& Drawn() { return engine::ui::DrawListBuilder::Current().drawList(); }
    // The image on the canvas's object of that name, hidden or not.
    const engine::ui::Image& GraphicOf(std::string_view objectName) {
        for (engine::ui::Image* image : input->GetComponentsInChildren<engine::ui::Image>(true))
            if (image->gameObject().name() == objectName) return *image;
        throw std::invalid_argument("no image on an object named " + std::string(objectName));
    }
    // The screen rectangle a graphic is drawn in, or nothing when it is not drawn.
    static bool DrawnAt(const engine::ui::Graphic& graphic, Vector2 centre, Vector2 size) {
        const auto* command = Drawn().Find(graphic);
        if (!command) return false;
        const engine::Rect box = command->bounds();
        return (box.center() - centre).magnitude() < 0.01f && (box.size() - size).magnitude() < 0.01f;
    }

    test::ClientHarness clients{1};
    TouchInput* input = nullptr;
};

}  // namespace

TEST_F(TouchControlsCanvasTest, DrawsNothingUntilShownThenTheStickAtRestAndEveryLabelledButton) {
    clients.Step();
    EXPECT_FALSE(input->gameObject().activeInHierarchy());
    EXPECT_TRUE(Drawn().commands().empty());

    ShowAndStart();
    EXPECT_TRUE(DrawnAt(GraphicOf("StickRest"), CentreOf(Layout::kStickRest), Layout::kStickRest.size));
    EXPECT_TRUE(DrawnAt(GraphicOf("StickRestThumb"), CentreOf(Layout::kStickRest), {Layout::kThumbSize, Layout::kThumbSize}));
    // The floating stick appears only under a finger; the pads take fingers but draw nothing.
    EXPECT_EQ(Drawn().Find(GraphicOf("Stick")), nullptr);
    EXPECT_EQ(Drawn().Find(GraphicOf("LookPad")), nullptr);
    EXPECT_EQ(Drawn().Find(GraphicOf("StickArea")), nullptr);
    for (const auto& entry : Layout::kButtons) {
        const std::string object = std::string(entry.name) + "Button";
        SCOPED_TRACE(object);
        EXPECT_TRUE(DrawnAt(GraphicOf(object), CentreOf(entry.placement), entry.placement.size));
        const auto* label = Drawn().FindText(entry.label);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(CentreOf(entry.placement) == label->bounds().center());
    }
}

TEST_F(TouchControlsCanvasTest, KeepsTheButtonsTheirSizeUnderTheThumbOnAWidePhone) {
    // 19.5 : 9 at 1.5 times the reference height: everything 1.5 times larger, measured from its corner.
    engine::Screen::SetSize(2340, 1080);
    ShowAndStart();
    const auto& fire = Layout::ButtonNamed("Fire1").placement;
    const Vector2 centre(2340.f + fire.centre.x * 1.5f, fire.centre.y * 1.5f);
    EXPECT_TRUE(DrawnAt(GraphicOf("Fire1Button"), centre, fire.size * 1.5f));
}

TEST_F(TouchControlsCanvasTest, AFingerOnTheLeftBringsTheStickUnderItAndDrivesTheMovementAxes) {
    ShowAndStart();
    const Vector2 press(300.f, 380.f);
    Input::PointerDown(kFinger, press);
    clients.Step();
    EXPECT_TRUE(DrawnAt(GraphicOf("Stick"), press, Layout::kStickRest.size));

    // Past the rim: the thumb stops at the radius and the axis reads full deflection.
    const float radius = Layout::kStickRest.size.x * 0.5f;
    Input::PointerMove(kFinger, press + Vector2(radius * 2.f, 0.f));
    clients.Step();
    EXPECT_TRUE(DrawnAt(GraphicOf("Thumb"), press + Vector2(radius, 0.f), {Layout::kThumbSize, Layout::kThumbSize}));
    EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Horizontal"), 1.f);
    EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Mouse X"), 0.f);   // the stick does not turn the view

    Input::PointerUp(kFinger, press + Vector2(radius * 2.f, 0.f));
    clients.Step();
    EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Drawn().Find(GraphicOf("Stick")), nullptr);
}

TEST_F(TouchControlsCanvasTest, EachButtonHoldsOnlyItsOwnNameAndTheRightThumbsButtonsAlsoTurnTheView) {
    ShowAndStart();
    for (const auto& entry : Layout::kButtons) {
        SCOPED_TRACE(std::string(entry.name));
        const Vector2 centre = CentreOf(entry.placement);
        Input::PointerDown(kFinger, centre);
        clients.Step();
        for (const auto& other : Layout::kButtons)
            EXPECT_EQ(UniversalInput::GetButton(other.name), other.name == entry.name) << other.name;

        // Stays on the button: 16 pixels right, a tenth of an inch at 160 dots per inch.
        Input::PointerMove(kFinger, centre + Vector2(16.f, 0.f));
        clients.Step();
        EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Mouse X"), entry.turnsView ? 0.1f : 0.f);

        Input::PointerUp(kFinger, centre + Vector2(16.f, 0.f));
        clients.Step();
        EXPECT_FALSE(UniversalInput::GetButton(entry.name));
    }
}

TEST_F(TouchControlsCanvasTest, TheRightOfTheScreenBetweenTheButtonsTurnsTheView) {
    ShowAndStart();
    const Vector2 press(Layout::kReferenceResolution.x * 0.55f, 200.f);
    Input::PointerDown(kFinger, press);
    clients.Step();
    Input::PointerMove(kFinger, press + Vector2(0.f, 32.f));
    clients.Step();
    EXPECT_FLOAT_EQ(UniversalInput::GetAxis("Mouse Y"), 0.2f);
    for (const auto& entry : Layout::kButtons) EXPECT_FALSE(UniversalInput::GetButton(entry.name)) << entry.name;
}
