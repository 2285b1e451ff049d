#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/PlainVisibility.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::PlainVisibility;

namespace {

Camera& MakeCamera(const Vector3& at, float yaw) {
    auto& go = GameObject::Create("Camera");
    go.transform().SetPosition(at);
    go.transform().SetEulerAngles({0.f, yaw, 0.f});
    return go.AddComponent<Camera>();
}

MeshRenderer& MakeBox(const Vector3& at) {
    auto& go = GameObject::Create("Box");
    go.transform().SetPosition(at);
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Box(Vector3::one);
    return renderer;
}

// A jointed figure: a root, a hip bone and a bent limb below it, a part on each bone.
struct Figure {
    GameObject* root = nullptr;
    Transform* hip = nullptr;
    Transform* limb = nullptr;
    std::vector<SkinnedMeshRenderer*> parts;
};

Figure MakeFigure() {
    Figure f;
    f.root = &GameObject::Create("Figure");
    auto& hip = GameObject::Create("Hip", &f.root->transform());
    hip.transform().SetLocalPosition({0.f, 1.f, 0.f});
    auto& limb = GameObject::Create("Limb", &hip.transform());
    limb.transform().SetLocalPosition({0.4f, -0.2f, 0.f});
    f.hip = &hip.transform();
    f.limb = &limb.transform();
    for (Transform* bone : {f.hip, f.limb}) {
        auto& part = GameObject::Create("Part", bone);
        auto& renderer = part.AddComponent<SkinnedMeshRenderer>();
        renderer.mesh = Mesh::Box({0.3f, 0.6f, 0.2f});
        renderer.mesh.center = Vector3(0.f, -0.3f, 0.f);
        f.parts.push_back(&renderer);
    }
    return f;
}

class RenderBackendVisibility : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    ClientHarness clients{1};
};

// Figures walk through a table of places, in and out of the views of three cameras (one showing only
// some layers, one switched off and one added on the way), their limbs swinging. Every answer read is
// the plain one for the rendered frame: the tracked parts' in every frame, and an untracked part's at
// its first read.
TEST_F(RenderBackendVisibility, AnswersAreThePlainPerRendererTestWithMovingFiguresAndSeveralCameras) {
    const int ui = LayerMask::NameToLayer("UI");
    Camera& ahead = MakeCamera({0.f, 1.f, 0.f}, 0.f);
    Camera& back = MakeCamera({0.f, 1.f, 30.f}, 180.f);
    back.cullingMask = ~LayerMask::Bit(ui);

    const Vector3 places[] = {
        {0.f, 0.f, 10.f},  {10.6f, 0.f, 10.f}, {40.f, 0.f, 10.f},  {0.f, 0.f, -10.f},  {0.f, 0.f, 1100.f},
        {0.f, 0.f, 31.f},  {-3.f, 7.f, 4.f},   {0.f, 0.f, 0.1f},   {25.f, -2.f, 15.f}, {-60.f, 0.f, 2.f},
        {-11.4f, 0.f, 10.f}, {0.f, 7.9f, 10.f}, {0.f, -6.4f, 10.f}, {0.f, 0.f, -0.9f},  {0.f, 0.f, 999.5f},
    };
    constexpr int kPlaces = static_cast<int>(std::size(places));
    std::vector<Figure> figures;
    for (int i = 0; i < 4; ++i) figures.push_back(MakeFigure());
    figures[1].parts[1]->gameObject().SetLayer(ui);
    figures[1].root->transform().SetLocalScale({2.f, 0.5f, 1.5f});   // stretched unevenly
    figures[1].limb->SetLocalScale({1.f, 3.f, 0.5f});
    // The last figure's limb is never tracked: read once, late, it must still give that frame's answer.
    for (int i = 0; i < 3; ++i)
        for (SkinnedMeshRenderer* part : figures[i].parts) part->TrackVisibility();
    figures[3].parts[0]->TrackVisibility();
    SkinnedMeshRenderer& lateRead = *figures[3].parts[1];

    int seen = 0, unseen = 0;
    for (int frame = 0; frame < 3 * kPlaces; ++frame) {
        if (frame == kPlaces) ahead.SetEnabled(false);
        if (frame == kPlaces + 3) MakeCamera({-20.f, 1.f, 10.f}, 90.f);
        if (frame == 2 * kPlaces) ahead.SetEnabled(true);
        for (int i = 0; i < static_cast<int>(figures.size()); ++i) {
            Figure& f = figures[i];
            f.root->transform().SetPosition(places[(frame + 3 * i) % kPlaces]);
            f.root->transform().SetEulerAngles({0.f, 37.f * static_cast<float>(frame + i), 0.f});
            f.limb->SetLocalEulerAngles({23.f * static_cast<float>(frame), 0.f, 71.f * static_cast<float>(i)});
            f.hip->SetLocalPosition({0.f, 1.f + 0.1f * static_cast<float>(frame % 4), 0.f});   // the hips bob
        }
        clients.Step();
        for (int i = 0; i < 3; ++i)
            for (const SkinnedMeshRenderer* part : figures[i].parts) {
                const bool want = PlainVisibility(*part);
                EXPECT_EQ(part->isVisible(), want) << "frame " << frame << ", figure " << i;
                (want ? seen : unseen) += 1;
            }
        if (frame == 2 * kPlaces + 4) {
            EXPECT_EQ(lateRead.isVisible(), PlainVisibility(lateRead)) << "a first read";
        }
    }
    EXPECT_GT(seen, 10) << "the table puts figures in view";
    EXPECT_GT(unseen, 10) << "and out of it";
}

// What a tracked renderer's answer follows besides its own moves: enabling, destroying, the cameras.
TEST_F(RenderBackendVisibility, TrackedAnswersFollowEnablingDestroyingAndTheCameras) {
    Camera& camera = MakeCamera(Vector3::zero, 0.f);
    MeshRenderer& box = MakeBox({0.f, 0.f, 10.f});
    box.TrackVisibility();
    EXPECT_FALSE(box.isVisible()) << "nothing rendered yet";
    clients.Step();
    EXPECT_TRUE(box.isVisible());

    box.SetEnabled(false);
    EXPECT_FALSE(box.isVisible()) << "a disabled renderer is not seen";
    clients.Step();
    box.SetEnabled(true);
    EXPECT_FALSE(box.isVisible()) << "not seen until a frame is rendered with it";
    clients.Step();
    EXPECT_TRUE(box.isVisible());

    camera.SetEnabled(false);
    clients.Step();
    EXPECT_FALSE(box.isVisible()) << "its only camera is off";
    Camera& other = MakeCamera({0.f, 0.f, 20.f}, 180.f);
    clients.Step();
    EXPECT_TRUE(box.isVisible()) << "a camera added later sees it";
    Object::Destroy(other);
    clients.Step();
    EXPECT_FALSE(box.isVisible()) << "a destroyed camera sees nothing";

    camera.SetEnabled(true);
    clients.Step();
    ASSERT_TRUE(box.isVisible());
    Handle<MeshRenderer> handle(&box);
    Object::Destroy(box.gameObject());
    clients.Step();
    EXPECT_FALSE(handle) << "a destroyed renderer is gone, and the frame after it went by cleanly";
}

// Renderers nobody reads are left undecided while nothing is drawn; a first read answers for the last
// rendered frame when the renderer stayed where it was, and from then on every frame decides it.
TEST_F(RenderBackendVisibility, AnUntrackedRendererIsDecidedAtItsFirstReadAndThenInEveryFrame) {
    MakeCamera(Vector3::zero, 0.f);
    struct Case {
        const char* what;
        Vector3 before, rendered, after;
        bool enabledAtRead;
        bool first, afterNextFrame;
    } cases[] = {
        {"came into view before the last frame", {0.f, 0.f, -10.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, -10.f}, true, true, false},
        {"left the view before the last frame", {0.f, 0.f, 10.f}, {40.f, 0.f, 10.f}, {0.f, 0.f, 10.f}, true, false, true},
        {"disabled since the last frame", {0.f, 0.f, 10.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 10.f}, false, false, false},
    };
    for (const Case& c : cases) {
        MeshRenderer& box = MakeBox(c.before);
        clients.Step();
        box.transform().SetPosition(c.rendered);
        clients.Step();
        if (!c.enabledAtRead) box.SetEnabled(false);
        EXPECT_EQ(box.isVisible(), c.first) << c.what;
        box.transform().SetPosition(c.after);
        EXPECT_EQ(box.isVisible(), c.first) << c.what << ": read again, still the last rendered frame";
        clients.Step();
        EXPECT_EQ(box.isVisible(), c.afterNextFrame) << c.what << ": decided in the next frame";
        Object::DestroyImmediate(&box.gameObject());
    }
}

}  // namespace
