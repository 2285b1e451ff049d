#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ZeroScaleHit : public torvex::test::UiFixture {};

// A picture shrunk to nothing (a strip scales far cards down to 0) must not catch presses anywhere.
TEST_F(ZeroScaleHit, AGraphicScaledToNothingOnAnAxisIsHitNowhere) {
    auto& background = Panel("background", {400, 300}, {800, 600});
    auto& card = Panel("card", {600, 300}, {100, 100});
    const struct {
        Vector3 scale;
        Vector2 point;
        const Image* hit;
    } cases[] = {
        {{0, 0, 1}, {100, 100}, &background},   // far from the card: collapsed, it once caught this
        {{0, 0, 1}, {600, 300}, &background},   // on its pivot
        {{0, 1, 1}, {600, 300}, &background},
        {{1, 0, 1}, {600, 300}, &background},
        {{0.5f, 0.5f, 1}, {620, 320}, &card},     // shrunk but not gone
        {{0.5f, 0.5f, 1}, {640, 300}, &background},
    };
    for (const auto& c : cases) {
        card.transform().SetLocalScale(c.scale);
        EXPECT_EQ(EventSystem::Current().RaycastTopmost(c.point), &c.hit->gameObject())
            << c.scale.x << "," << c.scale.y << " at " << c.point.x << "," << c.point.y;
    }
}

}  // namespace
