#include <gtest/gtest.h>

#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using torvex::test::PointerLog;
using Strings = std::vector<std::string>;

namespace {

// A 200 x 100 viewport in the middle of the screen that masks its content, over a background that
// takes every press the viewport lets through.
class MaskedViewport : public torvex::test::UiFixture {
protected:
    MaskedViewport() {
        background = &Panel("background", {400, 300}, {800, 600});
        background->gameObject().AddComponent<PointerLog>(log);
        viewport = &Rect("viewport", {400, 300}, {200, 100});
        mask = &viewport->gameObject().AddComponent<RectMask>();
    }
    Image& Child(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        // Children are placed in screen pixels: the viewport's bottom left is at (300, 250).
        return Panel(name, centre - Vector2(300, 250), size, parent ? parent : &viewport->transform());
    }
    const DrawList& Frame() {
        clients.Step();
        return DrawListBuilder::Current().drawList();
    }
    void Tap(Vector2 point) {
        Input::PointerDown(0, point);
        Input::PointerUp(0, point);
        clients.Step();
    }

    Image* background = nullptr;
    RectTransform* viewport = nullptr;
    RectMask* mask = nullptr;
};

TEST_F(MaskedViewport, DrawsContentOnlyInsideTheViewport) {
    auto& inside = Child("inside", {400, 300}, {50, 50});
    auto& across = Child("across", {500, 300}, {100, 50});   // its right half hangs out of the viewport
    auto& outside = Child("outside", {650, 300}, {50, 50});

    const DrawList& list = Frame();
    const engine::Rect view{300, 250, 200, 100};
    const DrawCommand* in = list.Find(inside);
    const DrawCommand* cut = list.Find(across);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(in->clipped);
    EXPECT_EQ(in->clipRect, view);
    EXPECT_TRUE(cut->clipped);
    EXPECT_EQ(cut->clipRect, view);
    EXPECT_EQ(cut->bounds(), (engine::Rect{450, 275, 100, 50}));   // the scissor, not the command, cuts it
    EXPECT_EQ(list.Find(outside), nullptr);
    const DrawCommand* behind = list.Find(*background);
    ASSERT_NE(behind, nullptr);
    EXPECT_FALSE(behind->clipped);
}

TEST_F(MaskedViewport, NestedMasksClipToTheirOverlapAndADisabledMaskClipsNothing) {
    auto& inner = Rect("inner", {180, 50}, {100, 200}, &viewport->transform());   // x 430..530, y 200..400 on screen
    inner.gameObject().AddComponent<RectMask>();
    auto& deep = Panel("deep", {10, 100}, {40, 40}, &inner.transform());   // at (440, 300) on screen

    const DrawCommand* clipped = Frame().Find(deep);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->clipRect, (engine::Rect{430, 250, 70, 100}));

    mask->SetEnabled(false);
    clipped = Frame().Find(deep);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->clipRect, (engine::Rect{430, 200, 100, 200}));

    inner.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    clipped = Frame().Find(deep);
    ASSERT_NE(clipped, nullptr);
    EXPECT_FALSE(clipped->clipped);
}

TEST_F(MaskedViewport, PressesOutsideTheViewportPassThroughItsContent) {
    auto& across = Child("across", {500, 300}, {100, 50});
    across.gameObject().AddComponent<PointerLog>(log);

    const struct {
        Vector2 point;
        const char* receiver;
    } cases[] = {
        {{470, 300}, "across"},       // on the visible part
        {{499, 300}, "across"},       // just inside the viewport's right edge
        {{500, 300}, "background"},   // the edge itself belongs to what lies beyond
        {{530, 300}, "background"},   // on the part the viewport hides
    };
    for (const auto& c : cases) {
        log.clear();
        Tap(c.point);
        EXPECT_EQ(EventSystem::Current().RaycastTopmost(c.point)->name(), c.receiver) << c.point.x;
        EXPECT_EQ(log, (Strings{std::string(c.receiver) + ":down#0", std::string(c.receiver) + ":up#0",
                                std::string(c.receiver) + ":click#0"}))
            << c.point.x;
    }
}

TEST_F(MaskedViewport, ContentScrolledOutOfViewIsNeitherDrawnNorPressed) {
    auto& scroll = viewport->gameObject().AddComponent<ScrollRect>();
    auto& content = Rect("content", {100, 50}, {200, 100}, &viewport->transform());
    scroll.content = &content;
    scroll.vertical = false;
    auto& card = Child("card", {400, 300}, {60, 60}, &content.transform());
    card.gameObject().AddComponent<PointerLog>(log);
    EventSystem::Current().pixelDragThreshold = 5;

    // A drag on the card to the right by 150 pixels (counted from where it began, past the threshold)
    // takes the card to x 520..580, beyond the viewport.
    Input::PointerDown(1, {400, 300});
    Input::PointerMove(1, {410, 300});
    clients.Step();
    Input::PointerMove(1, {560, 300});
    clients.Step();
    Input::PointerUp(1, {560, 300});
    clients.Step();
    ASSERT_EQ(content.anchoredPosition(), Vector2(250, 50));

    EXPECT_EQ(Frame().Find(card), nullptr);
    log.clear();
    Tap({550, 300});
    EXPECT_EQ(log, (Strings{"background:down#0", "background:up#0", "background:click#0"}));
}

}  // namespace
