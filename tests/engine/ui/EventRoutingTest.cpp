/*
 * Feeds pointer and key input into a queue, steps the client and compares what the handlers
 * logged. Input calls only record; handlers run during the step, so everything queued between two
 * steps is handled in one frame. A press picks its target from what lies topmost under the
 * pointer, and that target keeps receiving the pointer's events until release, unless a drag takes
 * over. Log entries read as name, event and pointer id, and the tests compare whole logs, so an
 * extra event fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using torvex::test::DragLog;
using torvex::test::PointerLog;
using Strings = std::vector<std::string>;

namespace {

class EventRouting : public torvex::test::UiFixture {};

TEST_F(EventRouting, DownHandlerActsOnDownAndGetsItsUpWherever) {
    auto& pad = Panel("pad", {100, 100}, {100, 100});
    pad.gameObject().AddComponent<PointerLog>(log);
    Input::PointerDown(3, {100, 100});
    clients.Step();
    EXPECT_EQ(log, (Strings{"pad:down#3"}));
    // The pad reaches only from 50 to 150 on each axis, so the release is far outside: the up
    // still arrives, but no click.
    Input::PointerMove(3, {500, 500});
    Input::PointerUp(3, {500, 500});
    clients.Step();
    EXPECT_EQ(log, (Strings{"pad:down#3", "pad:up#3"}));
}

TEST_F(EventRouting, ButtonClicksOnlyOnReleaseOverIt) {
    auto& image = Panel("button", {100, 100}, {100, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(&clicks, [&] { ++clicks; });

    Input::PointerDown(0, {100, 100});
    clients.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.isPressed());
    // Not the point of the press, but still inside the button, which is all a click needs.
    Input::PointerUp(0, {120, 90});
    clients.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());

    // Down and up are queued in the same frame here, so the press must be tracked within a single
    // step.
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {400, 400});   // released elsewhere
    clients.Step();
    EXPECT_EQ(clicks, 1);

    // The same gesture that would click now must leave the count at 1.
    button.SetInteractable(false);
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {100, 100});
    clients.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, TwoPointersPressTwoTargetsAtOnce) {
    Panel("left", {100, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    Panel("right", {600, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    Input::PointerDown(1, {100, 100});
    Input::PointerDown(2, {600, 100});
    Input::PointerUp(1, {600, 100});   // lands on the other target: still the left one's up, no click
    clients.Step();
    EXPECT_EQ(log, (Strings{"left:down#1", "right:down#2", "left:up#1"}));
    // Releasing pointer 1 must not end the press of pointer 2, even though it happened over that
    // one's target.
    EXPECT_TRUE(EventSystem::Current().IsPointerPressed(2));
    Input::PointerUp(2, {600, 100});
    clients.Step();
    // Last in the log, because the click is sent after the up.
    EXPECT_EQ(log.back(), "right:click#2");
    EXPECT_EQ(EventSystem::Current().pressedPointerCount(), 0);
}

TEST_F(EventRouting, DragBeginsOnlyPastTheThresholdAndMovesMergePerFrame) {
    auto& pad = Panel("pad", {400, 300}, {400, 400});
    auto& drags = pad.gameObject().AddComponent<DragLog>(log);
    // Set explicitly so that the distances below do not depend on the default.
    EventSystem::Current().pixelDragThreshold = 10;

    Input::PointerDown(0, {400, 300});
    Input::PointerMove(0, {409, 300});   // 9 px: below the threshold
    clients.Step();
    EXPECT_TRUE(log.empty());

    Input::PointerMove(0, {410, 300});
    Input::PointerMove(0, {415, 300});
    Input::PointerMove(0, {420, 304});
    clients.Step();
    EXPECT_EQ(log, (Strings{"pad:begin#0", "pad:drag#0"}));
    ASSERT_EQ(drags.deltas.size(), 1u);
    // Three moves merge into one drag: 420 - 409 = 11 and 304 - 300 = 4. The 9 px moved before the
    // drag began are not made up for.
    EXPECT_EQ(drags.deltas[0], Vector2(11, 4));   // from where the previous frame left it

    clients.Step();   // no movement, no drag
    EXPECT_EQ(log.size(), 2u);
    Input::PointerMove(0, {430, 304});
    // Move and release share a frame, so the last 10 px must still arrive as a drag before the
    // end.
    Input::PointerUp(0, {430, 304});
    clients.Step();
    EXPECT_EQ(log, (Strings{"pad:begin#0", "pad:drag#0", "pad:drag#0", "pad:end#0"}));
    EXPECT_EQ(drags.deltas.back(), Vector2(10, 0));
}

TEST_F(EventRouting, DownGoesToTheTopmostTargetThenUpToTheFirstObjectWithADownHandler) {
    auto& parent = Panel("parent", {200, 200}, {300, 300});
    parent.gameObject().AddComponent<PointerLog>(log, "first");
    // Two handlers on one object both hear the press, in the order they were added.
    parent.gameObject().AddComponent<PointerLog>(log, "second");
    // A child with no handler of its own over the parent; a sibling drawn later covers part of it.
    Panel("child", {200, 200}, {100, 100}, &parent.transform());
    Panel("cover", {250, 200}, {50, 50}).gameObject().AddComponent<PointerLog>(log);

    Input::PointerDown(0, {180, 200});
    // x = 260 lies inside the parent (50 to 350) and the cover (225 to 275). Only the cover hears
    // it, since it is on top. The first pointer, at 180, is left of the cover.
    Input::PointerDown(1, {260, 200});
    clients.Step();
    EXPECT_EQ(log, (Strings{"first:down#0", "second:down#0", "cover:down#1"}));
}

TEST_F(EventRouting, HigherSortingOrderCanvasIsHitFirst) {
    Panel("low", {100, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    auto& overlayRect = RectTransform::Create("Overlay");
    overlayRect.gameObject().AddComponent<Canvas>().sortingOrder = 5;
    auto& high = Panel("high", {100, 100}, {100, 100}, &overlayRect.transform());
    high.gameObject().AddComponent<PointerLog>(log);
    canvas->sortingOrder = 1;   // created first and still below

    Input::PointerDown(0, {100, 100});
    clients.Step();
    // One entry only: the panel underneath is not told about the press at all.
    EXPECT_EQ(log, (Strings{"high:down#0"}));
}

TEST_F(EventRouting, InactiveObjectsAndDisabledComponentsNeverReceive) {
    auto& image = Panel("target", {100, 100}, {100, 100});
    auto& handler = image.gameObject().AddComponent<PointerLog>(log);
    handler.SetEnabled(false);
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {100, 100});
    clients.Step();
    EXPECT_TRUE(log.empty());

    // Each block is lifted before the next is set, so every empty log is due to one cause: a
    // disabled handler, then a graphic that takes no raycasts, then a disabled canvas.
    handler.SetEnabled(true);
    image.raycastTarget = false;
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {100, 100});
    clients.Step();
    EXPECT_TRUE(log.empty());

    image.raycastTarget = true;
    canvas->SetEnabled(false);
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {100, 100});
    clients.Step();
    EXPECT_TRUE(log.empty());

    // Pressed, then hidden before the release: the up is not delivered.
    canvas->SetEnabled(true);
    Input::PointerDown(0, {100, 100});
    // The down has to be delivered before the object is hidden. Queued together with the hiding,
    // it would find no target and the log would stay empty.
    clients.Step();
    image.gameObject().SetActive(false);
    Input::PointerUp(0, {100, 100});
    clients.Step();
    EXPECT_EQ(log, (Strings{"target:down#0"}));
}

TEST_F(EventRouting, DragTakenByAnAncestorCancelsThePressAndItsClick) {
    auto& list = Panel("list", {400, 300}, {400, 400});
    list.gameObject().AddComponent<DragLog>(log);
    auto& row = Panel("row", {200, 200}, {300, 50}, &list.transform());   // centred in the list
    row.gameObject().AddComponent<PointerLog>(log);

    Input::PointerDown(0, {400, 300});
    // 40 px up also leaves the row, which spans 275 to 325, while staying inside the list.
    Input::PointerMove(0, {400, 340});
    clients.Step();
    Input::PointerUp(0, {400, 300});   // back over the row: no click after scrolling
    clients.Step();
    // The row gets its up as soon as the list begins the drag, before the first drag event, and no
    // click later. The second drag comes from the release itself, whose position differs from the
    // last move.
    EXPECT_EQ(log, (Strings{"row:down#0", "list:begin#0", "row:up#0", "list:drag#0", "list:drag#0", "list:end#0"}));
}

TEST_F(EventRouting, EventsOfOneFrameArriveInInputOrder) {
    Panel("a", {100, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    Panel("b", {600, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    // The pointer with the higher id presses first, on the panel created second, so neither
    // sorting by id nor by hierarchy could produce the expected log.
    Input::PointerDown(7, {600, 100});
    Input::PointerDown(4, {100, 100});
    Input::PointerUp(7, {600, 100});
    Input::PointerUp(4, {100, 100});
    clients.Step();
    EXPECT_EQ(log, (Strings{"b:down#7", "a:down#4", "b:up#7", "b:click#7", "a:up#4", "a:click#4"}));
}

TEST_F(EventRouting, KeysReadDownForOneFrameAndHeldUntilUp) {
    Input::KeyDown(KeyCode::T);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));   // delivered at the next frame's event step
    clients.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    // A second frame with no new input: the down flag lasts one frame, while the held state stays.
    clients.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    Input::KeyUp(KeyCode::T);
    clients.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::T));
    // In the frame of the release the key no longer counts as held, yet reports its up.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::T));
}

// The bad events are queued around one good press, and the log must hold that press alone: no
// stray up from pointer 9, nothing from pointer 0 and no second down from pointer 1.
TEST_F(EventRouting, MalformedPointerInputIsDropped) {
    Panel("pad", {100, 100}, {100, 100}).gameObject().AddComponent<PointerLog>(log);
    Input::PointerUp(9, {100, 100});                          // never went down
    Input::PointerDown(0, {std::nanf(""), 100.f});            // not a position
    Input::PointerDown(1, {100, 100});
    Input::PointerDown(1, {100, 100});                        // down twice: the first press stands
    clients.Step();
    EXPECT_EQ(log, (Strings{"pad:down#1"}));
}

}  // namespace
