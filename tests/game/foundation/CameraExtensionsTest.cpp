#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/foundation/CameraExtensions.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;

namespace {

// A camera at the origin looking along +Z over a square screen with a 90 degree view, so a point at
// depth d is on the viewport's edge when |x| or |y| equals d.
class CameraSees : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(100, 100);
        camera.fieldOfView = 90.f;
    }
    test::ClientHarness clients{1};
    engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
};

TEST_F(CameraSees, PointsInsideAndOnTheEdgeOfTheViewportAreSeen) {
    for (const Vector3& p : {Vector3(0.f, 0.f, 10.f), Vector3(3.f, -2.f, 10.f)})
        EXPECT_TRUE(CameraExtensions::Sees(camera, p)) << p.x << "," << p.y << "," << p.z;
    const Vector3 corner = camera.ViewportToWorldPoint(Vector3(1.f, 0.f, 10.f));
    const Vector3 onEdge = camera.WorldToViewportPoint(corner);
    ASSERT_EQ(onEdge.x, 1.f);
    ASSERT_EQ(onEdge.y, 0.f);
    EXPECT_TRUE(CameraExtensions::Sees(camera, corner));
    EXPECT_TRUE(CameraExtensions::Sees(camera, Vector3::zero)) << "the camera's own position has depth 0";
}

TEST_F(CameraSees, PointsOutsideTheViewOrBehindTheCameraAreNotSeen) {
    for (const Vector3& p : {Vector3(11.f, 0.f, 10.f), Vector3(0.f, -10.5f, 10.f), Vector3(0.f, 0.f, -10.f),
                             Vector3(1.f, 1.f, -0.001f)})
        EXPECT_FALSE(CameraExtensions::Sees(camera, p)) << p.x << "," << p.y << "," << p.z;
}

}  // namespace
