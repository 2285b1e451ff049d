/*
 * Builds small interfaces, steps a frame and inspects the list of draw commands that results,
 * without drawing any pixels. The tests cover which widgets get a command, the order of commands
 * across canvases and within one, the colours of tagged text, and the bounds and tints of turned
 * or pressed widgets. Changes to widgets and input have to be made before the frame is stepped,
 * since the list is read after it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class DrawListContents : public torvex::test::UiFixture {
protected:
    // Each label gets the same rectangle, so overlapping is normal here and order or visibility
    // cannot come from position.
    Text& Label(const std::string& name, const std::string& content, Transform* parent = nullptr) {
        auto& text = Rect(name, {400, 300}, {200, 40}, parent).gameObject().AddComponent<Text>();
        text.text = content;
        return text;
    }
    // Steps the client before reading, so queued input and widget changes are already reflected.
    // Fetch commands again after each call rather than keeping pointers from an earlier frame.
    const DrawList& Frame() {
        clients.Step();
        return DrawListBuilder::Current().drawList();
    }
};

TEST_F(DrawListContents, ShowsVisibleWidgetsAndNotHiddenOnes) {
    auto& shown = Label("shown", "Score 3");
    // From here each widget is withheld for a different reason: inactive object, disabled
    // component, zero alpha, empty text, zero fill and, last, a disabled canvas.
    Label("inactive", "Gone").gameObject().SetActive(false);
    Label("disabled", "Off").SetEnabled(false);
    Label("transparent", "Clear").color = Color(1, 1, 1, 0);
    Label("empty", "");
    auto& fill = Panel("reload", {100, 100}, {50, 50});
    fill.type = Image::Type::Filled;
    fill.SetFillAmount(0.f);

    auto& overlayRect = RectTransform::Create("Overlay");
    auto& overlay = overlayRect.gameObject().AddComponent<Canvas>();
    Label("onHiddenCanvas", "Paused", &overlayRect.transform());
    overlay.SetEnabled(false);

    const DrawList& list = Frame();
    // A single command proves all six are left out, without searching for each.
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand* score = list.FindText("Score 3");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->graphic, &shown);
    // Centre (400, 300) less half of 200 x 40 gives the corner (300, 280).
    EXPECT_EQ(score->bounds(), (engine::Rect{300, 280, 200, 40}));

    overlay.SetEnabled(true);
    fill.SetFillAmount(0.25f);
    const DrawList& next = Frame();
    EXPECT_NE(next.FindText("Paused"), nullptr);
    const DrawCommand* reload = next.Find(fill);
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->filled);
    EXPECT_FLOAT_EQ(reload->fillAmount, 0.25f);
}

TEST_F(DrawListContents, DrawsCanvasesBySortingOrderThenHierarchy) {
    auto& overlayRect = RectTransform::Create("Overlay");
    // The overlay is created after the fixture's canvas, so only its lower sorting order can put
    // it first.
    overlayRect.gameObject().AddComponent<Canvas>().sortingOrder = -1;
    Label("under", "under", &overlayRect.transform());
    auto& back = Panel("back", {400, 300}, {100, 100});
    // A child is drawn after its parent and before the parent's next sibling, hence back, front,
    // last.
    Label("front", "front", &back.transform());
    Label("last", "last");

    const auto& commands = Frame().commands();
    std::vector<const Graphic*> order;
    for (const auto& c : commands) order.push_back(c.graphic);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0]->gameObject().name(), "under");
    EXPECT_EQ(order[1], &back);
    EXPECT_EQ(order[2]->gameObject().name(), "front");
    EXPECT_EQ(order[3]->gameObject().name(), "last");
    EXPECT_EQ(commands[0].sortingOrder, -1);
}

TEST_F(DrawListContents, TextRunsCarryTagColoursAndTheTextsAlpha) {
    // The lone > between the two tags is ordinary text and forms a run of its own.
    auto& line = Label("line", "<color='#ff0000'>Rex</color>><color='#00ff00'>Ann</color>");
    line.color = Color(1, 1, 1, 0.5f);
    const DrawList& list = Frame();
    const DrawCommand* c = list.FindText("Rex>Ann");
    ASSERT_NE(c, nullptr);
    const auto runs = list.RunsOf(*c);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Rex");
    // The tag replaces red, green and blue, while alpha 0.5 still comes from the text. The
    // untagged run below keeps the text's own white.
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(runs[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(runs[2].color, Color(0, 1, 0, 0.5f));
}

TEST_F(DrawListContents, RotatedRectanglesAndPressedButtonsAreDrawnAsTheyLook) {
    auto& spinner = Panel("spinner", {400, 300}, {100, 20});
    spinner.transform().SetLocalEulerAngles(Vector3(0, 0, 90));
    auto& image = Panel("button", {100, 100}, {100, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);

    Input::PointerDown(0, {100, 100});
    const DrawList& list = Frame();
    const DrawCommand* s = list.Find(spinner);
    ASSERT_NE(s, nullptr);
    // A quarter turn swaps 100 x 20 into 20 x 100 around the same centre: 400 - 10 = 390 and 300 -
    // 50 = 250.
    EXPECT_EQ(s->bounds(), (engine::Rect{390, 250, 20, 100}));
    EXPECT_EQ(list.Find(image)->color, Color(0.5f, 0.5f, 0.5f, 1));

    button.SetInteractable(false);
    // Builds straight away without stepping a frame. The pointer is still down, so this also shows
    // that the disabled tint wins over the pressed one.
    EXPECT_EQ(DrawListBuilder::Current().Build().Find(image)->color, button.colors.disabledColor);
}

}  // namespace
