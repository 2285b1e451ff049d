#include <gtest/gtest.h>

#include "engine/anim/UpperBodyAim.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// A body whose spine faces +Z and a target straight to its right; returns the spine's forward after
// one frame with the aim enabled.
Vector3 SpineForwardAfterOneFrame(bool headless) {
    EngineOptions options;
    options.headless = headless;
    Engine engine(options);
    auto& body = GameObject::Create("Body");
    auto& spine = GameObject::Create("Spine", &body.transform());
    auto& target = GameObject::Create("AimTarget");
    target.transform().SetPosition(Vector3(5.f, 0.f, 0.f));
    auto& aim = body.AddComponent<UpperBodyAim>();
    aim.upperBody = &spine.transform();
    aim.target = &target.transform();
    engine.Step(1.f / 60.f);
    return spine.transform().forward();
}

TEST(UpperBodyAim, TurnsTheSpineTowardsTheTargetOnlyWhenDrawn) {
    EXPECT_EQ(SpineForwardAfterOneFrame(/*headless=*/true), Vector3::forward);
    EXPECT_EQ(SpineForwardAfterOneFrame(/*headless=*/false), Vector3::right);
}

}  // namespace
