#include <gtest/gtest.h>

#include "engine/ui/GraphicOrder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A dot in the middle of an inset panel, in a 200 x 100 box 10 px from the top right of a rectangle
// stretched over the canvas: four levels whose placement each depends on the size of the one above.
class PlacementPass : public torvex::test::UiFixture {
protected:
    PlacementPass() {
        auto& stretch = RectTransform::Create("stretch", &canvasRect->transform());
        stretch.SetAnchors({0, 0}, {1, 1});
        stretch.SetSizeDelta({0, 0});
        auto& box = RectTransform::Create("box", &stretch.transform());
        box.SetAnchors({1, 1}, {1, 1});
        box.SetPivot({1, 1});
        box.SetSizeDelta({200, 100});
        box.SetAnchoredPosition({-10, -10});
        auto& inset = RectTransform::Create("inset", &box.transform());
        inset.SetAnchors({0, 0}, {1, 1});
        inset.SetSizeDelta({-20, -20});
        dot = &RectTransform::Create("dot", &inset.transform());
        dot->SetSizeDelta({10, 10});
        image = &dot->gameObject().AddComponent<Image>();
    }

    RectTransform* dot = nullptr;
    Image* image = nullptr;
    GraphicOrder order;
};

struct ScreenCase {
    int width, height;
    Vector2 dotCentre;   // the box's centre: (width - 110, height - 60)
};

// The pass alone brings every Transform to its rectangle's place, however deep, from the sizes of this
// frame's screen: nothing reads the rectangles in between.
TEST_F(PlacementPass, PutsEveryLevelWhereTheNewScreenSizePutsIt) {
    const ScreenCase cases[] = {{800, 600, {690, 540}}, {1000, 500, {890, 440}}, {640, 480, {530, 420}}, {800, 600, {690, 540}}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen::SetSize(c.width, c.height);
        order.Rebuild();
        const Vector3 at = dot->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.dotCentre.x);
        EXPECT_FLOAT_EQ(at.y, c.dotCentre.y);
        ASSERT_EQ(order.entries().size(), 1u);
        EXPECT_EQ(order.entries()[0].graphic, image);
        EXPECT_EQ(order.entries()[0].rect, dot);
    }
}

TEST_F(PlacementPass, KeepsAMoveMadeOnADeepTransformAsItsAnchoredPosition) {
    order.Rebuild();
    dot->transform().SetLocalPosition(Vector3(5, -5, 0));
    Screen::SetSize(1000, 500);
    order.Rebuild();
    const Vector3 at = dot->transform().position();
    EXPECT_FLOAT_EQ(at.x, 895.f);
    EXPECT_FLOAT_EQ(at.y, 435.f);
    EXPECT_EQ(dot->anchoredPosition(), Vector2(5, -5));
}

}  // namespace
