/*
 * Runs one frame with the OpenGL backend chosen but no window opened, then reads the flags and
 * counts that game code depends on. The backend has to be selected before the objects are made and
 * the frame is stepped, so that the step goes through it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

// Without a window (no Initialise) the OpenGL backend draws nothing but keeps every flag game code
// reads, exactly as the headless one does.
TEST(GlRenderBackend, BeforeInitialiseComputesVisibilityAndEffectsLikeTheNullBackend) {
    torvex::test::ClientHarness clients{1};
    auto& backend = RenderBackend::Use<GlRenderBackend>();
    EXPECT_FALSE(backend.ready());
    EXPECT_EQ(&RenderBackend::Current(), &backend);
    Screen::SetSize(1280, 720);
    GameObject::Create("Camera").AddComponent<Camera>();
    auto make = [](Vector3 at) -> MeshRenderer& {
        auto& go = GameObject::Create("Box");
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box(Vector3::one);
        return r;
    };
    // The camera is left where it was created, so these two boxes differ only in the sign of z: 10
    // lies in front of it and -10 behind.
    MeshRenderer& ahead = make({0.f, 0.f, 10.f});
    MeshRenderer& behind = make({0.f, 0.f, -10.f});
    auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    // No emission of its own, so the count after the step is just the three particles emitted by
    // hand.
    sparks.emissionRate = 0.f;
    sparks.Emit(3);
    clients.Step();
    EXPECT_TRUE(ahead.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_EQ(backend.framesRendered(), 1);
    EXPECT_EQ(sparks.particleCount(), 3);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(backend.ReadPixels(w, h, pixels)) << "no frame without a device";
}
