// "Sandbox": a small lit room with a few shapes, effects and a canvas, for smoke runs and screenshots
// until the game's own scenes exist.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace torvex {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class Spinner final : public engine::Behaviour {
protected:
    void Update() override { transform().Rotate(Vector3(0.f, 90.f * engine::Time::deltaTime(), 0.f)); }
};

// Makes a new material on each call, even for a name used before. To share one, keep the returned
// pointer, as BuildWorld does with `crate`.
std::shared_ptr<engine::Material> Paint(const char* name, const Color& color) {
    return std::make_shared<engine::Material>(name, color);
}

// Creates a top-level object, so `position` is in world space; `yaw` is in degrees about the
// vertical axis. The renderer is returned so that the caller can reach the object and add to it,
// as the spinner does.
engine::MeshRenderer& AddShape(engine::Scene& scene, const char* name, const engine::Mesh& mesh, const Vector3& position,
                               const std::shared_ptr<engine::Material>& material, float yaw = 0.f) {
    auto& go = scene.CreateObject(name);
    go.transform().SetPosition(position);
    go.transform().SetRotation(engine::Quaternion::Euler(0.f, yaw, 0.f));
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    return renderer;
}

// Boxes, capsules and the ball are positioned by their centre, so each one standing on the floor
// is given half its height: the crate of 2 sits at y = 1, the wall of 3 at 1.5. The floor itself
// is centred at -0.1 to bring its top to y = 0.
void BuildWorld(engine::Scene& scene) {
    engine::RenderSettings::SetAmbientLight(Color(0.35f, 0.37f, 0.42f));

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    const Vector3 eye(0.f, 5.5f, -11.f);
    cameraObject.transform().SetPosition(eye);
    // LookRotation takes a direction, hence the target point minus the eye.
    cameraObject.transform().SetRotation(engine::Quaternion::LookRotation(Vector3(0.f, 0.5f, 3.f) - eye));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.clearColor = Color(0.46f, 0.62f, 0.8f);

    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(50.f, -30.f, 0.f));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = Color(1.f, 0.96f, 0.88f);

    AddShape(scene, "Floor", engine::Mesh::Box(Vector3(30.f, 0.2f, 30.f)), Vector3(0.f, -0.1f, 0.f),
             Paint("Floor", Color(0.42f, 0.45f, 0.4f)));
    const auto crate = Paint("Crate", Color(0.72f, 0.5f, 0.28f));
    AddShape(scene, "Crate", engine::Mesh::Box(Vector3(2.f, 2.f, 2.f)), Vector3(-4.f, 1.f, 4.f), crate, 20.f);
    AddShape(scene, "Crate", engine::Mesh::Box(Vector3(1.f, 1.f, 1.f)), Vector3(-2.6f, 0.5f, 2.5f), crate, -10.f);
    AddShape(scene, "Wall", engine::Mesh::Box(Vector3(8.f, 3.f, 0.6f)), Vector3(1.f, 1.5f, 8.f), Paint("Wall", Color(0.6f, 0.62f, 0.68f)));
    AddShape(scene, "Ramp", engine::Mesh::Ramp(Vector3(2.f, 1.5f, 3.f)), Vector3(4.5f, 0.f, 3.f), Paint("Ramp", Color(0.3f, 0.5f, 0.75f)));
    // The figures equal the body radius and height in PawnTemplates but are written out here, so a
    // change there has to be repeated by hand.
    AddShape(scene, "Pawn", engine::Mesh::Capsule(0.4f, 1.8f), Vector3(0.f, 0.9f, 2.f), Paint("Alpha", Color(0.85f, 0.25f, 0.2f)));
    AddShape(scene, "Pawn", engine::Mesh::Capsule(0.4f, 1.8f), Vector3(2.f, 0.9f, 5.f), Paint("Beta", Color(0.2f, 0.45f, 0.9f)));
    AddShape(scene, "Ball", engine::Mesh::Sphere(0.8f), Vector3(-1.2f, 0.4f, 0.f), Paint("Ball", Color(0.95f, 0.85f, 0.2f)));

    // A spinning arm with a trail at its end, sparks and two marks on the wall.
    auto& spinner = AddShape(scene, "Spinner", engine::Mesh::Box(Vector3(0.3f, 0.3f, 0.3f)), Vector3(-4.f, 2.6f, 4.f), crate);
    spinner.gameObject().AddComponent<Spinner>();
    auto& tip = scene.CreateObject("Trail");
    // The trail object has no motion of its own. As a child 1.5 units out along the spinner's x
    // axis it is swept round in a circle, and a trail needs that movement to show.
    tip.transform().SetParent(&spinner.transform());
    tip.transform().SetLocalPosition(Vector3(1.5f, 0.f, 0.f));
    auto& trail = tip.AddComponent<engine::TrailRenderer>();
    // In 0.6 seconds the arm turns 54 degrees, so the trail is an arc of about 1.4 units.
    trail.time = 0.6f;
    trail.startWidth = 0.25f;
    trail.SetSharedMaterial(Paint("Trail", Color(1.f, 0.9f, 0.5f, 0.9f)));

    auto& sparks = scene.CreateObject("Sparks");
    sparks.transform().SetPosition(Vector3(2.f, 0.1f, 1.f));
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    particles.startLifetime = 1.2f;
    particles.startSpeed = 2.f;
    particles.startSize = 0.12f;
    // With a lifetime of 1.2 seconds, 40 a second settles at about 48 particles alive at once.
    particles.emissionRate = 40.f;
    particles.startColor = Color(1.f, 0.6f, 0.15f);

    auto& marks = scene.CreateObject("Decals").AddComponent<engine::DecalRenderer>();
    // The wall is centred at z = 8 and 0.6 thick, so its near face is at 7.7. The marks lie 0.01
    // in front of it to avoid flickering against the surface, and face back towards the camera.
    // Moving the wall means moving them as well.
    marks.Add(Vector3(0.f, 1.6f, 7.69f), Vector3::back, 0.3f);
    marks.Add(Vector3(0.6f, 1.2f, 7.69f), Vector3::back, 0.2f);
}

// Both anchors are the same point, so `size` is the rectangle's full size and doesn't stretch with
// the parent. Unlike SceneWidgets::Place, the pivot is chosen separately from the anchor.
engine::ui::RectTransform& Place(engine::ui::RectTransform& parent, const char* name, Vector2 anchor, Vector2 pivot,
                                 Vector2 position, Vector2 size) {
    auto& rt = engine::ui::RectTransform::Create(name, &parent.transform());
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

void BuildCanvas(engine::Scene& scene) {
    auto& root = scene.CreateObject("Canvas");
    auto& canvasRect = root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    // Width and height weigh equally in the scale; at 1280x720 one canvas unit is one pixel.
    scaler.matchWidthOrHeight = 0.5f;

    // Anchor and pivot are both at the top centre, so -16 leaves a gap of 16 between the bar and
    // the upper screen edge. The health bar and the dial use their corners in the same way, with
    // offsets pointing inwards.
    auto& bar = Place(canvasRect, "Top Bar", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -16.f}, {760.f, 64.f});
    bar.gameObject().AddComponent<engine::ui::Image>().color = Color(0.05f, 0.07f, 0.1f, 0.75f);
    auto& title = Place(bar, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {740.f, 56.f});
    auto& text = title.gameObject().AddComponent<engine::ui::Text>();
    // One line holds a colour tag and Latin, Cyrillic and Greek letters, so the font in use needs
    // glyphs for all three scripts.
    text.text = "Torvex <color=#ffcc33>Sandbox</color> · Привет · Γειά σου";
    text.fontSize = 30;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;

    auto& healthBack = Place(canvasRect, "Health Back", {0.f, 0.f}, {0.f, 0.f}, {24.f, 24.f}, {300.f, 28.f});
    healthBack.gameObject().AddComponent<engine::ui::Image>().color = Color(0.1f, 0.1f, 0.1f, 0.8f);
    // Eight units smaller than its back in both directions and centred, which leaves an even
    // border of 4.
    auto& health = Place(healthBack, "Health", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {292.f, 20.f});
    auto& fill = health.gameObject().AddComponent<engine::ui::Image>();
    fill.color = Color(0.3f, 0.85f, 0.35f);
    // The fill amount takes effect only for the Filled type, so the type is set along with it.
    fill.type = engine::ui::Image::Type::Filled;
    fill.SetFillAmount(0.7f);

    auto& dial = Place(canvasRect, "Reload Dial", {1.f, 0.f}, {1.f, 0.f}, {-32.f, 32.f}, {96.f, 96.f});
    auto& radial = dial.gameObject().AddComponent<engine::ui::Image>();
    radial.color = Color(1.f, 1.f, 1.f, 0.85f);
    radial.type = engine::ui::Image::Type::Filled;
    radial.fillMethod = engine::ui::Image::FillMethod::Radial360;
    // 0.65 of a full circle draws a sector of 234 degrees.
    radial.SetFillAmount(0.65f);
}

// The two halves share nothing but the scene; neither looks up objects made by the other.
void BuildSandboxScene(engine::Scene& scene) {
    BuildWorld(scene);
    BuildCanvas(scene);
}

// The constant exists for its initialiser, which registers the scene during static initialisation,
// before main. No explicit call is needed, but the object file has to be linked into the program,
// and the registry must be usable that early.
const bool kRegistered = [] {
    engine::SceneManager::RegisterBuilder("Sandbox", BuildSandboxScene);
    return true;
}();

}  // namespace
}  // namespace torvex
