#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/PlainVisibility.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::PlainVisibility;

namespace {

// A jointed figure whose parts form one group: a root, hips, a spine of three bones and two limbs of
// three, a part on every bone, and (when asked) a limb whose last bone sits far from the rest.
struct Figure {
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    std::vector<Transform*> bones;   // below the hips
    std::vector<Handle<SkinnedMeshRenderer>> parts;
    std::vector<Handle<SkinnedMeshRenderer>> others;   // added to its bones later, not in the group
    std::unique_ptr<RendererGroup> group;
};

SkinnedMeshRenderer& AddPart(Transform& bone, const Vector3& size, const Vector3& center) {
    auto& part = GameObject::Create("Part", &bone);
    auto& renderer = part.AddComponent<SkinnedMeshRenderer>();
    renderer.mesh = Mesh::Box(size);
    renderer.mesh.center = center;
    renderer.TrackVisibility();
    return renderer;
}

Figure MakeFigure(const Vector3& rootScale, float farReach) {
    Figure f;
    f.root = &GameObject::Create("Figure");
    f.root->transform().SetLocalScale(rootScale);
    auto& hips = GameObject::Create("Hips", &f.root->transform());
    hips.transform().SetLocalPosition({0.f, 0.95f, 0.f});
    f.hips = &hips.transform();
    auto chain = [&](Transform* from, const Vector3& step, int count) {
        for (int i = 0; i < count; ++i) {
            auto& bone = GameObject::Create("Bone", from);
            bone.transform().SetLocalPosition(step);
            f.bones.push_back(&bone.transform());
            from = &bone.transform();
        }
        return from;
    };
    chain(f.hips, {0.f, 0.25f, 0.f}, 3);
    chain(f.hips, {0.1f, -0.45f, 0.f}, 3);
    Transform* hand = chain(f.bones[2], {0.25f, -0.28f, 0.f}, 3);
    if (farReach > 0.f) chain(hand, {0.f, 0.f, farReach}, 1);
    f.parts.emplace_back(&AddPart(*f.hips, {0.32f, 0.16f, 0.2f}, Vector3::zero));
    for (Transform* bone : f.bones) f.parts.emplace_back(&AddPart(*bone, {0.12f, 0.4f, 0.14f}, {0.f, -0.18f, 0.02f}));
    f.group = std::make_unique<RendererGroup>();
    f.group->SetMembers({f.parts.begin(), f.parts.end()});
    f.group->Join();
    return f;
}

Vector3 RandomIn(float reach) { return {Random::Range(-reach, reach), Random::Range(-reach, reach), Random::Range(-reach, reach)}; }

// Every answer read is the plain per-part one, and a group found unseen has no part seen.
void ExpectPlainAnswers(const std::vector<Figure>& figures, int frame, int& ruledOut, int& seen) {
    for (std::size_t i = 0; i < figures.size(); ++i) {
        bool any = false;
        for (const auto& part : figures[i].parts) {
            if (!part) continue;
            const bool want = part->isActiveAndEnabled() && PlainVisibility(*part);
            ASSERT_EQ(part->isVisible(), want) << "frame " << frame << ", figure " << i;
            any = any || want;
        }
        for (const auto& other : figures[i].others)
            ASSERT_EQ(other->isVisible(), PlainVisibility(*other)) << "frame " << frame << ", figure " << i;
        if (figures[i].group->unseenInLastFrame()) {
            EXPECT_FALSE(any) << "frame " << frame << ", figure " << i;
            ++ruledOut;
        }
        seen += any ? 1 : 0;
    }
}

class RendererGroupVisibility : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    ClientHarness clients{1};
};

// Figures of every build (scaled evenly, unevenly with turned bones below, tiny, with a far limb) posed
// at random and looked at by two cameras placed at random around them, so that many figures touch the
// edges of a view; on the way their hierarchies change in every way the kept reach depends on.
TEST_F(RendererGroupVisibility, AnswersAreThePlainPerPartOnesInManyPosesAndViews) {
    Random::InitState(20261230);
    std::vector<Figure> figures;
    figures.push_back(MakeFigure(Vector3::one, 0.f));
    figures.push_back(MakeFigure({3.f, 3.f, 3.f}, 0.f));
    figures.push_back(MakeFigure({2.f, 0.5f, 1.5f}, 0.f));
    figures[2].bones[4]->SetLocalScale({1.f, 3.f, 0.4f});
    figures.push_back(MakeFigure({0.01f, 0.01f, 0.01f}, 0.f));
    figures.push_back(MakeFigure(Vector3::one, 6.f));
    std::vector<Camera*> cameras;
    for (int i = 0; i < 2; ++i) cameras.push_back(&GameObject::Create("Camera").AddComponent<Camera>());
    cameras[1]->farClipPlane = 25.f;
    const int ui = LayerMask::NameToLayer("UI");
    cameras[1]->cullingMask = ~LayerMask::Bit(ui);
    figures[1].parts[4]->gameObject().SetLayer(ui);   // shown by one camera only
    auto& elsewhere = GameObject::Create("Elsewhere");
    elsewhere.transform().SetPosition({30.f, 0.f, 0.f});

    // Changes between frames, each of something the reach or the group's members depend on.
    const std::vector<std::pair<int, std::function<void()>>> changes = {
        {60, [&] { figures[0].bones[7]->SetLocalPosition({0.f, 0.f, 5.f}); }},
        {90, [&] { figures[1].bones[3]->SetLocalScale({4.f, 4.f, 4.f}); }},
        {120, [&] { figures[2].parts[5]->mesh.size = Vector3(3.f, 0.2f, 0.2f); }},
        {150, [&] { figures[3].parts[2]->transform().SetParent(&elsewhere.transform(), false); }},
        {180, [&] { figures[4].parts[9]->SetEnabled(false); }},
        {200, [&] { figures[4].parts[9]->SetEnabled(true); }},
        {220, [&] { Object::Destroy(figures[0].parts[4]->gameObject()); }},
        {240, [&] { figures[1].others.emplace_back(&AddPart(*figures[1].bones[8], {2.f, 2.f, 2.f}, Vector3::zero)); }},
        {260, [&] { figures[2].hips->SetParent(&elsewhere.transform(), true); }},
        {280, [&] { figures[3].group->Leave(); }},
        {300, [&] { figures[3].group->Join(); }},
        {320, [&] { figures[4].parts[3]->mesh.size = Vector3(-0.5f, 0.4f, 0.3f); }},   // turned inside out
        {330, [&] { figures[0].parts[1]->gameObject().SetLayer(ui); }},
    };
    int ruledOut = 0, seen = 0;
    for (int frame = 0; frame < 360; ++frame) {
        for (const auto& [when, change] : changes)
            if (when == frame) change();
        for (Figure& f : figures) {
            f.root->transform().SetPositionAndRotation(RandomIn(8.f), Quaternion::Euler(0.f, Random::Range(0.f, 360.f), 0.f));
            f.hips->SetLocalPositionAndRotation({Random::Range(-0.1f, 0.1f), Random::Range(0.4f, 1.f), 0.f},
                                                Quaternion::Euler(RandomIn(30.f)));
            for (Transform* bone : f.bones) bone->SetLocalRotation(Quaternion::Euler(RandomIn(180.f)));
        }
        for (Camera* camera : cameras) {
            camera->transform().SetPositionAndRotation(RandomIn(12.f), Quaternion::Euler(Random::Range(-60.f, 60.f), Random::Range(0.f, 360.f), 0.f));
            camera->fieldOfView = Random::Range(20.f, 90.f);
        }
        clients.Step();
        ExpectPlainAnswers(figures, frame, ruledOut, seen);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(ruledOut, 300) << "whole figures are ruled out often";
    EXPECT_GT(seen, 300) << "and figures are seen often";
}

// A figure out of sight, ruled out whole; then one change between frames brings a part of it into view.
// The part is seen in the next frame, whatever the change was.
TEST_F(RendererGroupVisibility, AChangeThatBringsAPartIntoViewIsSeenInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Figure&, GameObject& ahead)> change;
    } cases[] = {
        {"a bone's local position", [](Figure& f, GameObject&) { f.bones[5]->SetLocalPosition({0.f, 0.f, 20.f}); }},
        {"a bone's local scale", [](Figure& f, GameObject&) { f.bones[0]->SetLocalScale({200.f, 200.f, 200.f}); }},
        {"a part's own local position", [](Figure& f, GameObject&) { f.parts[3]->transform().SetLocalPosition({0.f, 0.f, 20.f}); }},
        {"a part's mesh", [](Figure& f, GameObject&) { f.parts[1]->mesh.size = Vector3(1.f, 1.f, 60.f); }},
        {"a part moved to another parent",
         [](Figure& f, GameObject& ahead) { f.parts[6]->transform().SetParent(&ahead.transform(), false); }},
        {"the root's scale", [](Figure& f, GameObject&) { f.root->transform().SetLocalScale({60.f, 60.f, 60.f}); }},
        {"new members", [](Figure& f, GameObject& ahead) {
             f.parts.emplace_back(&AddPart(ahead.transform(), Vector3::one, Vector3::zero));
             f.group->SetMembers({f.parts.begin(), f.parts.end()});
         }},
    };
    auto& camera = GameObject::Create("Camera");
    camera.AddComponent<Camera>();
    auto& ahead = GameObject::Create("Ahead");
    ahead.transform().SetPosition({0.f, 0.f, 10.f});
    for (const Case& c : cases) {
        Figure f = MakeFigure(Vector3::one, 0.f);
        f.root->transform().SetPosition({-12.f, -1.f, 5.f});   // well left of the view
        clients.Step();
        ASSERT_TRUE(f.group->unseenInLastFrame()) << c.what;
        c.change(f, ahead);
        clients.Step();
        EXPECT_FALSE(f.group->unseenInLastFrame()) << c.what;
        bool any = false;
        for (const auto& part : f.parts) {
            ASSERT_TRUE(part) << c.what;
            EXPECT_EQ(part->isVisible(), PlainVisibility(*part)) << c.what;
            any = any || part->isVisible();
        }
        EXPECT_TRUE(any) << c.what;
        f.group->Leave();
        Object::DestroyImmediate(f.root);
        for (const auto& part : f.parts)
            if (part) Object::DestroyImmediate(&part->gameObject());
    }
}

// A figure wholly inside one camera's view, which does not show one of its layers, while a second
// camera that shows that layer looks away and then at it. A part on that layer is seen only once the
// second camera looks.
TEST_F(RendererGroupVisibility, AFigureWhollyInAViewIsSeenOnThatViewsLayersOnly) {
    const int ui = LayerMask::NameToLayer("UI");
    auto& ahead = GameObject::Create("Ahead").AddComponent<Camera>();
    ahead.cullingMask = ~LayerMask::Bit(ui);
    auto& other = GameObject::Create("Other").AddComponent<Camera>();
    other.cullingMask = LayerMask::Bit(ui);
    other.transform().SetPositionAndRotation({0.f, 0.f, -30.f}, Quaternion::Euler(0.f, 180.f, 0.f));   // away
    Figure f = MakeFigure(Vector3::one, 0.f);
    f.root->transform().SetPosition({0.f, -1.f, 10.f});
    f.parts[2]->gameObject().SetLayer(ui);
    for (const bool otherLooks : {false, true}) {
        if (otherLooks) other.transform().SetRotation(Quaternion::identity);
        clients.Step();
        for (std::size_t i = 0; i < f.parts.size(); ++i) {
            const bool want = i != 2 || otherLooks;
            ASSERT_EQ(PlainVisibility(*f.parts[i]), want) << "the case is as described, part " << i;
            EXPECT_EQ(f.parts[i]->isVisible(), want) << "part " << i << (otherLooks ? ", both cameras" : ", one camera");
        }
    }
}

// A cube turned onto a diagonal, just inside a plane of the view that is not square to any axis: its
// axis-aligned world box reaches further along that plane's normal than the cube's half-size, so a
// ball of that size around it would lie outside while the box is seen.
TEST_F(RendererGroupVisibility, ABoxTurnedCornerwiseIsSeenJustInsideASlantedPlane) {
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.transform().SetRotation(Quaternion::Euler(25.f, 40.f, 0.f));
    auto& cube = GameObject::Create("Cube");
    cube.transform().SetRotation(Quaternion::Euler(35.26f, 45.f, 0.f));
    auto& part = cube.AddComponent<SkinnedMeshRenderer>();
    part.mesh = Mesh::Box({2.f, 2.f, 2.f});
    part.TrackVisibility();
    RendererGroup group;
    group.SetMembers({Handle<Renderer>(&part)});
    group.Join();

    const Frustum frustum = Frustum::FromMatrix(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const Plane& left = frustum.planes[0];
    const Vector3 extents = part.bounds().extents;
    const float reach = Mathf::Abs(left.normal.x) * extents.x + Mathf::Abs(left.normal.y) * extents.y +
                        Mathf::Abs(left.normal.z) * extents.z;
    ASSERT_GT(reach, 1.1f * part.mesh.bounds().extents.magnitude()) << "the box reaches past the cube's half-size";
    // On the left plane, twenty metres ahead; then moved out until the box is two centimetres inside.
    const Vector3 ahead = camera.transform().forward() * 20.f;
    const Vector3 onPlane = left.ClosestPointOnPlane(ahead);
    for (const float inside : {0.02f, -0.02f}) {
        cube.transform().SetPosition(onPlane - left.normal * (reach - inside));
        clients.Step();
        EXPECT_EQ(PlainVisibility(part), inside > 0.f);
        EXPECT_EQ(part.isVisible(), inside > 0.f) << "box " << inside << " inside the plane";
    }
    group.Leave();
}

}  // namespace
