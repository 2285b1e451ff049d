/*
 * Checks how a camera turns world points into viewport and screen points and back, and which
 * camera counts as the main one. The projection tests place a camera on a 1280 by 720 screen and
 * compare its answers with values worked out by hand, by a round trip, or from its own matrices.
 * The later tests switch, destroy and separate tagged cameras and read Camera::main() after each
 * change. Cameras, screen and frames belong to a client, so a ClientHarness has to exist before
 * any of them is touched.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// Fits viewport values near 1 and depths near 10. Pixel checks pass a looser tolerance, since
// neighbouring floats near 1280 already lie about 1.2e-4 apart.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Tag and pose are set before the Camera is added, so the component comes up on an object that is
// already tagged and placed. Cameras are enabled in the order of the calls, which the tests of
// main() rely on.
Camera& MakeCamera(const char* name, const Vector3& position = Vector3::zero, const Vector3& euler = Vector3::zero,
                   const char* tag = "Untagged") {
    auto& go = GameObject::Create(name);
    go.SetTag(tag);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<Camera>();
}

class CameraTest : public ::testing::Test {
protected:
    // Set again for each test, because some tests resize the screen and the expected numbers hold
    // only for 16:9.
    void SetUp() override { Screen::SetSize(1280, 720); }
    ClientHarness clients{1};
};

// Half the height and half the width of the view at 10 units for the default 60 degrees and 16:9.
const float kHalfHeightAt10 = 10.f * Mathf::Tan(30.f * Mathf::Deg2Rad);
// 10 * tan(30°) is about 5.774, and times 16/9 about 10.264. Both grow in proportion to depth, so
// at 20 units the half width is about 20.53.
const float kHalfWidthAt10 = kHalfHeightAt10 * 1280.f / 720.f;

TEST_F(CameraTest, ProjectsPointsOntoTheViewportByFieldOfViewAndAspect) {
    // In the last case x is -10.264 where the half width is 20.53, half way to the left edge:
    // (-0.5 + 1) / 2 = 0.25. The third component is the depth in world units and passes through
    // unscaled.
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {"centre", {0.f, 0.f, 10.f}, {0.5f, 0.5f, 10.f}},
        {"top edge of the field of view", {0.f, kHalfHeightAt10, 10.f}, {0.5f, 1.f, 10.f}},
        {"bottom edge", {0.f, -kHalfHeightAt10, 10.f}, {0.5f, 0.f, 10.f}},
        {"right edge", {kHalfWidthAt10, 0.f, 10.f}, {1.f, 0.5f, 10.f}},
        {"quarter left, twice as far", {-kHalfWidthAt10, 0.f, 20.f}, {0.25f, 0.5f, 20.f}},
    };
    Camera& camera = MakeCamera("Camera");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
    }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongTheForwardAxisAndNegativeBehind) {
    // Looking along +X from (1, 2, 3): yaw 90 turns forward to +X and right to -Z.
    Camera& camera = MakeCamera("Camera", {1.f, 2.f, 3.f}, {0.f, 90.f, 0.f});
    ExpectNear(camera.WorldToViewportPoint({11.f, 2.f, 3.f}), {0.5f, 0.5f, 10.f});
    // Right is -Z here, so taking the half width off z must land on the right edge, not the left.
    ExpectNear(camera.WorldToViewportPoint({11.f, 2.f, 3.f - kHalfWidthAt10}), {1.f, 0.5f, 10.f});
    // The camera stands at x = 1, so x = -4 is 5 units behind it. Only z is checked, as x and y
    // say nothing useful for a point behind the view.
    EXPECT_NEAR(camera.WorldToViewportPoint({-4.f, 2.f, 3.f}).z, -5.f, kTolerance);
    EXPECT_NEAR(camera.WorldToViewportPoint({-4.f, 7.f, 9.f}).z, -5.f, kTolerance) << "depth ignores sideways offset";
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeft) {
    Camera& camera = MakeCamera("Camera");
    ExpectNear(camera.WorldToScreenPoint({0.f, 0.f, 10.f}), {640.f, 360.f, 10.f}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint({kHalfWidthAt10, kHalfHeightAt10, 10.f}), {1280.f, 720.f, 10.f}, 1e-2f);
    // 320 / 1280 = 0.25 and 540 / 720 = 0.75, with the depth of 4 carried over unchanged.
    ExpectNear(camera.ScreenToViewportPoint({320.f, 540.f, 4.f}), {0.25f, 0.75f, 4.f});
    Screen::SetSize(600, 600);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.f) << "the aspect follows the screen";
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndLeadBackToTheSameScreenPoint) {
    // A moved, pitched and yawed camera with a changed lens, so that a step that ignored the pose
    // or the field of view would miss the pixel it started from.
    Camera& camera = MakeCamera("Camera", {3.f, 1.f, -2.f}, {20.f, -35.f, 0.f});
    camera.fieldOfView = 45.f;
    const Vector3 screenPoints[] = {{640.f, 360.f, 0.f}, {0.f, 0.f, 0.f}, {1280.f, 720.f, 0.f}, {100.f, 650.f, 0.f}};
    for (const Vector3& screen : screenPoints) {
        SCOPED_TRACE(::testing::Message() << screen.x << "," << screen.y);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, kTolerance);
        // Points along one ray share one pixel whatever their distance, so near and far samples
        // must all come back to the start.
        for (float distance : {1.f, 25.f, 400.f}) {
            const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
        }
        // Here z = 12 is the depth along the forward axis, not the length along the ray; the two
        // differ away from the screen's centre.
        const Vector3 world = camera.ScreenToWorldPoint(Vector3(screen.x, screen.y, 12.f));
        ExpectNear(camera.WorldToScreenPoint(world), Vector3(screen.x, screen.y, 12.f), 0.05f);
    }
}

// The projection as the camera's own matrices give it, worked out afresh at every call.
Vector3 PlainViewportPoint(const Camera& camera, const Vector3& world) {
    const Vector3 view = camera.worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = camera.projectionMatrix() * Vector4(view, 1.f);
    // A point in the camera's own plane has w = 0. The tiny divisor keeps 0 / 0 from giving NaN,
    // and as results are compared to the bit, the camera has to use the same substitute.
    const float w = clip.w != 0.f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

// Unlike ==, comparing bits tells -0 from 0 and lets a NaN match an identical NaN.
std::array<std::uint32_t, 3> Bits(const Vector3& v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// Labels project many points a frame through one camera pose; whatever the camera kept from the last
// call, every projection is the one its matrices give now, to the bit, as the pose, the lens, the parent
// and the screen change between calls (a seeded run of changes, each followed by a few points).
TEST_F(CameraTest, ProjectsThroughWhatItKeptExactlyAsThroughFreshMatrices) {
    GameObject& rig = GameObject::Create("Rig");
    Camera& camera = MakeCamera("Camera", {1.f, 2.f, 3.f}, {10.f, 20.f, 0.f});
    // With the camera under the rig, moving the rig changes the camera's world pose without a call
    // on the camera's own transform.
    camera.transform().SetParent(&rig.transform(), false);
    std::mt19937 random(1234);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // The empty entries leave everything as it was, so kept values get used again. The last two
    // are edge cases: a position set to itself, and a rotation whose -0 equals 0 under == but has
    // other bits. Near stays at or below 1 and far at or above 100, so the planes never cross.
    const std::function<void()> changes[] = {
        [] {},
        [] {},
        [&] { camera.transform().SetPosition({uniform(-50, 50), uniform(0, 10), uniform(-50, 50)}); },
        [&] { camera.transform().SetEulerAngles({uniform(-80, 80), uniform(-180, 180), uniform(-5, 5)}); },
        [&] { rig.transform().SetPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)}); },
        [&] { rig.transform().SetEulerAngles({0.f, uniform(-180, 180), 0.f}); },
        [&] { camera.fieldOfView = uniform(20, 90); },
        [&] { camera.nearClipPlane = uniform(0.01f, 1.f); },
        [&] { camera.farClipPlane = uniform(100.f, 2000.f); },
        [&] { Screen::SetSize(static_cast<int>(uniform(320, 2000)), static_cast<int>(uniform(240, 1200))); },
        [&] { Screen::SetSize(0, 0); },
        [&] { camera.transform().SetPosition(camera.transform().position()); },
        [&] { camera.transform().SetRotation(Quaternion(-0.f, 0.f, 0.f, 1.f)); },
    };
    // Changes pile up from step to step, so a mismatch may depend on earlier ones; the trace names
    // the step, the change and the point.
    for (int step = 0; step < 400; ++step) {
        const std::size_t which = random() % std::size(changes);
        changes[which]();
        for (int i = 0; i < 3; ++i) {
            const Vector3 world(uniform(-100, 100), uniform(-20, 40), uniform(-100, 100));
            SCOPED_TRACE(::testing::Message() << "step " << step << " change " << which << " point " << i);
            ASSERT_EQ(Bits(camera.WorldToViewportPoint(world)), Bits(PlainViewportPoint(camera, world)));
            // Scaling to pixels uses the camera's own ViewportToScreenPoint, so this checks that
            // WorldToScreenPoint equals the two steps taken in turn.
            ASSERT_EQ(Bits(camera.WorldToScreenPoint(world)),
                      Bits(camera.ViewportToScreenPoint(PlainViewportPoint(camera, world))));
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    MakeCamera("Untagged");
    Camera& disabled = MakeCamera("DisabledMain", Vector3::zero, Vector3::zero, "MainCamera");
    disabled.SetEnabled(false);
    Camera& first = MakeCamera("FirstMain", Vector3::zero, Vector3::zero, "MainCamera");
    Camera& second = MakeCamera("SecondMain", Vector3::zero, Vector3::zero, "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    // The untagged camera counts here and the disabled one does not: Untagged, FirstMain and
    // SecondMain make 3.
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    EXPECT_EQ(Camera::allCameras().size(), 3u);

    // Switching off the object takes its camera out of the running just as disabling the component
    // does.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &second) << "enable order decides, and it was enabled last";
}

TEST_F(CameraTest, MainReadsNullAsSoonAsItsCameraIsDestroyed) {
    Camera& camera = MakeCamera("Main", Vector3::zero, Vector3::zero, "MainCamera");
    ASSERT_EQ(Camera::main(), &camera);
    Object::Destroy(&camera.gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "before the teardown at the frame's end";
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    // Runs the teardown, after which the camera reference must not be used.
    clients.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

// Stands outside the fixture because it needs two clients. The lambdas run as the client given to
// On, and the pointer is only compared.
TEST(CameraClients, EachClientHasItsOwnMainCamera) {
    ClientHarness clients{2};
    Camera* mainOfFirst = clients.On(0, [] { return &MakeCamera("Main", Vector3::zero, Vector3::zero, "MainCamera"); });
    clients.Step();
    EXPECT_EQ(clients.On(0, [] { return Camera::main(); }), mainOfFirst);
    EXPECT_EQ(clients.On(1, [] { return Camera::main(); }), nullptr);
}

}  // namespace
