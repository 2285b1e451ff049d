/*
 * Drives toggles, sliders, scroll views and layout groups on the fixture's canvas and checks
 * values, callbacks and resulting rectangles. Interactive widgets are fed through Input, and
 * clients.Step() runs the frame that delivers those events. Layout tests either step a frame or
 * call Apply() directly, then read sizes and world corners, whose index 1 is the top left.
 */
#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class Widgets : public torvex::test::UiFixture {
protected:
    // Press and release are both queued before the single step, so a whole click has to be handled
    // within one frame.
    void Tap(Vector2 at) {
        Input::PointerDown(0, at);
        Input::PointerUp(0, at);
        clients.Step();
    }
};

TEST_F(Widgets, TogglesInAGroupKeepOneOn) {
    auto& group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        // The boxes are centred at x = 100 and x = 300, which is where the taps below land. Each
        // check mark is a child at the middle of its box.
        auto& box = Panel("t" + std::to_string(i), {100.f + 200.f * i, 100}, {50, 50});
        auto& check = Panel("check", {25, 25}, {20, 20}, &box.transform());
        toggles[i] = &box.gameObject().AddComponent<Toggle>();
        toggles[i]->graphic = &check;
        toggles[i]->SetGroup(&group);
        // The index is captured by value because the callback runs on taps made after the loop has
        // ended; the list is captured by reference so that both toggles write to it in order.
        toggles[i]->onValueChanged.Add(&changes, [&changes, i](bool on) {
            changes.push_back("t" + std::to_string(i) + (on ? " on" : " off"));
        });
    }
    Tap({100, 100});
    Tap({300, 100});
    Tap({300, 100});   // already on, switching off is not allowed
    // The group turns the others off before the new one reports.
    EXPECT_EQ(changes, (std::vector<std::string>{"t0 on", "t0 off", "t1 on"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The check mark follows the state: it is disabled on the toggle the group switched off.
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[1]->graphic->enabled());
}

TEST_F(Widgets, SliderFollowsThePressAndDragAlongIt) {
    auto& track = Panel("track", {400, 300}, {200, 20});   // x from 300 to 500
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    auto& fill = RectTransform::Create("fill", &track.transform());
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.Add(&values, [&](float v) { values.push_back(v); });

    // The press lands a quarter of the way along the track, (350 - 300) / 200, which gives 2.5 on
    // the 0 to 10 range. Stepping after each event makes the press and the drag report separately,
    // and the release at the same point adds no third value.
    Input::PointerDown(0, {350, 300});
    clients.Step();
    Input::PointerMove(0, {600, 300});   // beyond the end: clamped
    clients.Step();
    Input::PointerUp(0, {600, 300});
    clients.Step();
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.f}));
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));

    slider.wholeNumbers = true;
    // 3.4 is rounded to 3, and the fill follows the rounded value, 3 / 10, rather than the one
    // passed in.
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.f);
    EXPECT_EQ(fill.anchorMax(), Vector2(0.3f, 1));
    // NaN is rejected and the earlier value stays.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 3.f);
}

TEST_F(Widgets, ScrollViewMovesItsContentByTheDrag) {
    auto& view = Panel("view", {400, 300}, {300, 100});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    auto& content = RectTransform::Create("content", &view.transform());
    content.SetSizeDelta({900, 100});
    scroll.content = &content;
    scroll.vertical = false;

    Input::PointerDown(0, {400, 300});
    // This move passes the drag threshold, so the drag counts from x = 380 and not from the press
    // at 400. The next move then gives 300 - 380 = -80, and its 30 pixels upward are dropped
    // because vertical scrolling is off.
    Input::PointerMove(0, {380, 300});
    clients.Step();
    Input::PointerMove(0, {300, 330});
    clients.Step();
    EXPECT_TRUE(scroll.isDragging());
    // Measured from where the drag began (past the threshold), horizontally only.
    EXPECT_EQ(content.anchoredPosition(), Vector2(-80, 0));
    Input::PointerUp(0, {300, 330});
    clients.Step();
    EXPECT_FALSE(scroll.isDragging());

    // Clamped, the content's right edge cannot come inside the view's.
    scroll.movementType = ScrollRect::MovementType::Clamped;
    Input::PointerDown(0, {500, 300});
    Input::PointerMove(0, {490, 300});
    clients.Step();
    // The drag asks for 490 more pixels to the left, from -80 to -570. Content of 900 in a view of
    // 300, centred, can travel (900 - 300) / 2 = 300 each way, so it stops at -300.
    Input::PointerMove(0, {0, 300});
    Input::PointerUp(0, {0, 300});
    clients.Step();
    EXPECT_EQ(content.anchoredPosition(), Vector2(-300, 0));
}

TEST_F(Widgets, GridLayoutPlacesClonedTemplatesInRows) {
    auto& board = Rect("board", {400, 300}, {320, 200});
    auto& grid = board.gameObject().AddComponent<LayoutGroup>();
    grid.arrangement = LayoutGroup::Arrangement::Grid;
    grid.cellSize = {100, 30};
    grid.spacing = {10, 5};
    grid.padding = {5, 5, 10, 10};
    grid.constraintCount = 3;
    int built = 0;
    // Everything a copy needs has to be added in this builder, because it runs again for each
    // clone. It also holds a reference to the counter, which must therefore outlive the cloning.
    GameObject& cell = Prototype::Make("cell", &board.transform(), [&built](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Text>().text = "cell";
        ++built;
    });
    cell.SetActive(false);   // the template itself stays hidden and out of the layout

    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        GameObject& copy = Prototype::Clone(cell, &board.transform());
        copy.GetComponent<Text>()->text = std::to_string(i);
        cells.push_back(copy.GetComponent<RectTransform>());
    }
    // One run for the template and one for each of the four clones.
    EXPECT_EQ(built, 5);
    grid.Apply();
    // The board spans x 240..560, y 200..400; cells go left to right from the top left.
    auto topLeft = [](const RectTransform& rt) {
        const auto c = rt.GetWorldCorners();
        return Vector2(c[1].x, c[1].y);
    };
    // The first cell starts 5 in from the left and 10 down from the top: (240 + 5, 400 - 10). A
    // column step is 100 + 10, so the third cell is at 245 + 220 = 465; the fourth wraps to the
    // next row, 30 + 5 lower.
    EXPECT_EQ(topLeft(*cells[0]), Vector2(245, 390));
    EXPECT_EQ(topLeft(*cells[2]), Vector2(465, 390));
    EXPECT_EQ(topLeft(*cells[3]), Vector2(245, 355));
    EXPECT_EQ(cells[3]->size(), Vector2(100, 30));
    EXPECT_EQ(cells[1]->gameObject().name(), "cell");

    GameObject& plain = RectTransform::Create("plain").gameObject();
    // Only objects made by Prototype::Make can be cloned; a plain one throws.
    EXPECT_THROW(Prototype::Clone(plain, nullptr), std::invalid_argument);
}

TEST_F(Widgets, VerticalLayoutStacksRowsAndFitsTheContent) {
    auto& content = Rect("content", {400, 300}, {200, 10});
    // The pivot moves to the top edge while the anchored position stays, so the top is held at y =
    // 300 and the content grows downward when it is fitted.
    content.SetPivot({0.5f, 1.f});
    auto& column = content.gameObject().AddComponent<LayoutGroup>();
    column.spacing = {0, 4};
    column.stretchChildren = true;
    column.fitToContent = true;
    std::vector<RectTransform*> rows;
    for (float height : {20.f, 30.f}) {
        auto& row = RectTransform::Create("row", &content.transform());
        row.SetSizeDelta({50, height});
        rows.push_back(&row);
    }
    clients.Step();   // laid out by the frame's pass
    // The height is 20 + 4 + 30 = 54, replacing the initial 10. The width stays 200, and the rows
    // are stretched to it from their own 50.
    EXPECT_EQ(content.size(), Vector2(200, 54));
    EXPECT_EQ(rows[1]->size(), Vector2(200, 30));
    EXPECT_EQ(rows[1]->GetWorldCorners()[1], Vector3(300, 276, 0));   // below the first row and the gap
}

TEST_F(Widgets, LayoutMeasuresStretchedChildrenAgainstItsOwnRectangle) {
    // frame spans x 200..600, y 200..400; the strip inside it keeps 20 px and 10 px margins.
    auto& frame = Rect("frame", {400, 300}, {400, 200});
    auto& strip = RectTransform::Create("strip", &frame.transform());
    strip.SetAnchors(Vector2::zero, Vector2::one);
    strip.SetSizeDelta({-40, -20});
    auto& row = strip.gameObject().AddComponent<LayoutGroup>();
    row.arrangement = LayoutGroup::Arrangement::Horizontal;
    row.spacing = {10, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        auto& cell = RectTransform::Create("cell", &strip.transform());
        cell.SetAnchors(Vector2::zero, Vector2(0.25f, 1.f));   // a quarter of the strip, 80 px short
        cell.SetSizeDelta({0, -80});
        cells.push_back(&cell);
    }
    clients.Step();
    for (int i = 0; i < 3; ++i) {
        // The strip is 360 x 180, so a cell is 360 / 4 = 90 wide and 180 - 80 = 100 high. Measured
        // against the frame's 400 it would come out 100 wide.
        EXPECT_EQ(cells[i]->size(), Vector2(90, 100)) << i;
        EXPECT_EQ(cells[i]->GetWorldCorners()[1], Vector3(220.f + 100.f * i, 390, 0)) << i;
    }
    // The frame is moved by its Transform and the row laid out at once, outside the frame's pass: the
    // move is taken into the frame's placement and the cells follow it.
    frame.transform().SetLocalPosition(frame.transform().localPosition() + Vector3(50, 0, 0));
    row.Apply();
    EXPECT_EQ(frame.anchoredPosition(), Vector2(450, 300));
    // The cells start 50 further right, at 270, and still step by 90 + 10, so laying out a second
    // time has not changed their width.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cells[i]->GetWorldCorners()[1], Vector3(270.f + 100.f * i, 390, 0)) << i;
}

}  // namespace
