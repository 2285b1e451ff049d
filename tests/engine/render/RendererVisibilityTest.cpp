/*
 * Checks what renderers report about themselves: whether a camera saw them, their world box and
 * their material. The visibility tests change the scene, call clients.Step() to render a frame and
 * then read isVisible(), since the answer belongs to the last rendered frame. The bounds and
 * material tests read their results without a step. The fixture sets the screen size and makes the
 * camera anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

MeshRenderer& MakeBox(const Vector3& position, const Vector3& size = Vector3::one) {
    auto& go = GameObject::Create("Box");
    go.transform().SetPosition(position);
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Box(size);
    return renderer;
}

// One camera at the origin looking along +Z with the default 60 degrees, near 0.3 and far 1000.
class RendererVisibility : public ::testing::Test {
protected:
    // The screen size fixes the view's shape at 16 to 9, on which the positions near its side edge
    // depend. The harness is a member, so it already exists when the camera is created here.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
    }
    ClientHarness clients{1};
    Camera* camera = nullptr;
};

TEST_F(RendererVisibility, IsVisibleReportsWhatTheCamerasSawInTheLastRenderedFrame) {
    // With 60 degrees from top to bottom, the view reaches 10 * tan(30) * 16 / 9 = 10.26 to each
    // side at depth 10. The half-metre box at x 10.4 spans 10.15 to 10.65 and crosses that edge.
    // The one at z -0.4 ends at -0.15, short of the near plane at 0.3.
    struct Case {
        const char* what;
        Vector3 position;
        bool visible;
    } cases[] = {
        {"in front", {0.f, 0.f, 10.f}, true},
        {"straddling the right edge of the view", {10.4f, 0.f, 10.f}, true},
        {"beside the view", {40.f, 0.f, 10.f}, false},
        {"behind", {0.f, 0.f, -10.f}, false},
        {"beyond the far plane", {0.f, 0.f, 1100.f}, false},
        {"closer than the near plane", {0.f, 0.f, -0.4f}, false},
    };
    std::vector<MeshRenderer*> renderers;
    // Pushed in case order, so one index pairs a renderer with its case below.
    for (const auto& c : cases) renderers.push_back(&MakeBox(c.position, Vector3(0.5f, 0.5f, 0.5f)));
    for (auto* r : renderers) EXPECT_FALSE(r->isVisible()) << "nothing is seen before a frame is rendered";
    clients.Step();
    for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].what;
}

TEST_F(RendererVisibility, FollowsMovesDisablingAndTheCamera) {
    MeshRenderer& box = MakeBox({0.f, 0.f, 10.f});
    clients.Step();
    ASSERT_TRUE(box.isVisible());

    box.transform().SetPosition({0.f, 0.f, -10.f});
    EXPECT_TRUE(box.isVisible()) << "still the last rendered frame";
    clients.Step();
    EXPECT_FALSE(box.isVisible());

    box.transform().SetPosition({0.f, 0.f, 10.f});
    box.SetEnabled(false);
    EXPECT_FALSE(box.isVisible()) << "a disabled renderer is not seen";
    // The box is back in front of the camera for this frame, so being disabled is what keeps it
    // unseen.
    clients.Step();
    EXPECT_FALSE(box.isVisible());
    box.SetEnabled(true);
    clients.Step();
    EXPECT_TRUE(box.isVisible());

    camera->SetEnabled(false);
    clients.Step();
    EXPECT_FALSE(box.isVisible()) << "only enabled cameras see";
}

TEST_F(RendererVisibility, CamerasSeeOnlyTheLayersOfTheirCullingMask) {
    MeshRenderer& box = MakeBox({0.f, 0.f, 10.f});
    box.gameObject().SetLayer(LayerMask::NameToLayer("UI"));
    camera->cullingMask = ~LayerMask::Bit(LayerMask::NameToLayer("UI"));
    clients.Step();
    EXPECT_FALSE(box.isVisible());
    // -1 has every bit set and so shows every layer. The mask is all that changes between the two
    // frames.
    camera->cullingMask = -1;
    clients.Step();
    EXPECT_TRUE(box.isVisible());
}

TEST_F(RendererVisibility, WorldBoundsFollowPositionRotationAndScale) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    parent.transform().SetPosition({1.f, 0.f, 0.f});
    auto& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({0.f, 1.f, 0.f});
    child.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    auto& body = child.AddComponent<SkinnedMeshRenderer>();
    body.mesh = Mesh::Box({4.f, 1.f, 1.f});
    // The child's (0, 1, 0) is doubled and moved by the parent to (1, 2, 0). The size (4, 1, 1)
    // turns to (1, 1, 4) and doubles to (2, 2, 8). The turn goes through rounded sines and
    // cosines, hence the tolerance.
    const Bounds b = body.bounds();
    EXPECT_NEAR(b.center.x, 1.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 2.f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f) << "the long side turned onto Z";
    EXPECT_NEAR(b.size().y, 2.f, 1e-4f);
    EXPECT_NEAR(b.size().z, 8.f, 1e-4f);
}

TEST_F(RendererVisibility, EditingTheOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Wall", Color::gray);
    MeshRenderer& a = MakeBox({0.f, 0.f, 10.f});
    MeshRenderer& b = MakeBox({0.f, 0.f, 12.f});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // material() has to give a copy of its own: the shared one stays gray and b still points to
    // it, while a.sharedMaterial() now returns the red copy, which keeps the name.
    a.material().color = Color::red;
    EXPECT_EQ(shared->color, Color::gray);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->color, Color::red);
    EXPECT_EQ(a.sharedMaterial()->name, "Wall");
}

}  // namespace
