/*
 * Places rectangles under an 800 x 600 canvas and compares their world corners with rectangles
 * worked out by hand. The fixture supplies the canvas, each test sets anchors, pivot, size and
 * position on a child, and ScreenRect reduces the result to one rect in pixels. The later tests go
 * the other way, from a Transform position or a screen point back to anchored or local
 * coordinates, and check how the canvas scale enters the placement.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RectPlacement : public torvex::test::UiFixture {
protected:
    // Bottom-left and top-right world corners as one rect.
    static engine::Rect ScreenRect(const RectTransform& rt) {
        // Two opposite corners describe the rectangle only while it is not rotated, so the test
        // that turns its rectangle does not use this helper.
        const auto c = rt.GetWorldCorners();
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::Rect expected;   // on the 800 x 600 canvas
};

TEST_F(RectPlacement, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    // Size is the anchor span plus sizeDelta, and the pivot sits at the anchor reference plus
    // anchoredPosition. For the full-width row the span is 800, so the width is 800 - 20 = 780;
    // the pivot is at x = 400, which puts the left edge at 400 - 390 = 10.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530, 100, 50}},
        {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 40}, {100, 50}, {10, 15, 100, 50}},
        {"stretched full width, inset", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}, {10, 5, 780, 30}},
        {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        {"stretched, pivot at a corner keeps that corner at the anchored position", {0, 0}, {1, 1}, {0, 0},
         {5, 5}, {-100, -100}, {5, 5, 700, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rt = RectTransform::Create(c.name, &canvasRect->transform());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        // Fitting comes after the setters, so the stretched cases are resolved against the fitted
        // canvas, and the last check shows that fitting leaves the anchored position as it was
        // set.
        canvas->FitToScreen();
        const engine::Rect r = ScreenRect(rt);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectPlacement, ChildrenFollowAParentThatIsResizedOrMoved) {
    auto& parent = Rect("parent", {400, 300}, {200, 200});
    auto& corner = RectTransform::Create("corner", &parent.transform());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 20});

    // The parent now spans x 200..600 and y 250..350, so a 20-unit square hung on its top right
    // corner starts at (580, 330). Moving the parent to (100, 100) puts that corner at (300, 150).
    parent.SetSizeDelta({400, 100});
    EXPECT_EQ(ScreenRect(corner), (engine::Rect{580, 330, 20, 20}));
    parent.SetAnchoredPosition({100, 100});
    EXPECT_EQ(ScreenRect(corner), (engine::Rect{280, 130, 20, 20}));
    EXPECT_EQ(corner.anchoredPosition(), Vector2::zero);
}

TEST_F(RectPlacement, ALocalPositionSetOnTheTransformBecomesTheAnchoredPosition) {
    auto& rt = Rect("box", {100, 100}, {50, 50});
    // The canvas's pivot is its centre: (100, 100) from the bottom left is (-300, -200) from there,
    // and the anchor (bottom left) is the reference.
    EXPECT_EQ(Vector2(rt.transform().localPosition()), Vector2(-300, -200));
    // Adding the canvas centre (400, 300) to (-250, -150) gives the anchored position (150, 150),
    // and half the size less gives the corner at 125.
    rt.transform().SetLocalPosition(Vector3(-250, -150, 0));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(150, 150));
    EXPECT_EQ(ScreenRect(rt), (engine::Rect{125, 125, 50, 50}));
}

TEST_F(RectPlacement, ScaleFactorFollowsTheReferenceResolution) {
    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {400, 600};
    struct Case {
        float match, expected;
    } cases[] = {{0.f, 2.f}, {1.f, 1.f}, {0.5f, std::sqrt(2.f)}};
    // The width ratio is 800 / 400 = 2 and the height ratio 600 / 600 = 1. Match blends them
    // geometrically, so halfway is the square root of 2, not 1.5.
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.expected) << "match " << c.match;
    }

    // At scale 2 the canvas is 400 x 300 units on the 800 x 600 screen: a 100-unit square anchored at the
    // top right covers 200 pixels there.
    scaler.matchWidthOrHeight = 0.f;
    canvas->FitToScreen();
    EXPECT_EQ(canvasRect->size(), Vector2(400, 300));
    auto& badge = RectTransform::Create("badge", &canvasRect->transform());
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 100});
    EXPECT_EQ(ScreenRect(badge), (engine::Rect{600, 400, 200, 200}));

    scaler.referenceResolution = {0, 600};   // degenerate reference: no scaling rather than NaN
    EXPECT_EQ(canvas->scaleFactor(), 1.f);
}

TEST_F(RectPlacement, ScreenPointConvertsToTheRectanglesLocalPoint) {
    auto& rt = Rect("dial", {400, 300}, {200, 100});
    Vector2 local;
    // The local point is measured from the pivot, here the centre: (450, 320) - (400, 300).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {450, 320}, local));
    EXPECT_EQ(local, Vector2(50, 20));

    rt.transform().SetLocalEulerAngles(Vector3(0, 0, 90));   // a quarter turn about the view axis
    rt.transform().SetLocalScale(Vector3(2, 2, 1));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {400, 380}, local));
    EXPECT_EQ(local, Vector2(40, 0));   // 80 pixels up is 40 units along the rotated x
    // 190 pixels up becomes 95 units along the local x, inside the half width of 100. The next
    // point, 120 pixels to the right, becomes 60 units along the local y, outside the half height
    // of 50.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {400, 490}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {520, 300}));

    // The rectangle's plane now contains the view direction, so there is no single point to return
    // and the conversion reports failure.
    rt.transform().SetLocalEulerAngles(Vector3(0, 90, 0));   // seen edge-on
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {400, 300}, local));
}

}  // namespace
