/*
 * Checks which points a trail keeps as its object moves in frames of fixed length. MoveAndStep
 * moves first and steps second, so the point recorded in a frame is the new position. Points go by
 * age or, once the trail is full, oldest first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// A quarter is exact in binary, so four frames add up to one second without rounding.
constexpr float kQuarter = 0.25f;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        trail = &GameObject::Create("Tracer").AddComponent<TrailRenderer>();
        trail->time = 1.f;
    }
    void MoveAndStep(float dz) {
        trail->transform().Translate({0.f, 0.f, dz});
        clients.Step(kQuarter);
    }
    ClientHarness clients{1};
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsThePositionsOfTheLastTimeSeconds) {
    for (int i = 1; i <= 3; ++i) MoveAndStep(1.f);
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0.f, 0.f, 1.f)) << "oldest first";
    EXPECT_EQ(trail->GetPosition(2), Vector3(0.f, 0.f, 3.f));
    // Seven moves in all reach z 7; the last four points are 4 to 7, which span 3.
    for (int i = 0; i < 4; ++i) MoveAndStep(1.f);
    EXPECT_EQ(trail->positionCount(), 4) << "a point lasts one second: four frames of a quarter";
    EXPECT_EQ(trail->GetPosition(0), Vector3(0.f, 0.f, 4.f));
    EXPECT_NEAR(trail->bounds().size().z, 3.f, 1e-4f);
}

TEST_F(TrailRendererTest, AddsNoPointsWhileStillOrNotEmitting) {
    clients.Run(3, kQuarter);
    EXPECT_EQ(trail->positionCount(), 1) << "a still object leaves one point";
    trail->emitting = false;
    MoveAndStep(1.f);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, DropsTheOldestPointWhenFull) {
    // A long life leaves the cap to drop points: ten more moves than fit push out z 1 to 10.
    trail->time = 1000.f;
    for (int i = 1; i <= TrailRenderer::kMaxPositions + 10; ++i) MoveAndStep(1.f);
    EXPECT_EQ(trail->positionCount(), TrailRenderer::kMaxPositions);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0.f, 0.f, 11.f));
}

}  // namespace
