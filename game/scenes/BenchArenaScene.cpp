// "BenchArena": the load of a full match for measuring the frame: a map of 300 boxes and ramps, twelve
// walking pawns (the jointed figure with a rifle in hand, animated) and a HUD canvas of bars, icons and texts, seen by one camera.
// bench/render measures it headless; `torvex --scene BenchArena` shows it in the window.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CharacterFigure.h"

namespace torvex {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The side is odd so that one piece stands at the centre: the integer half is 8, and the indices 0
// to 16 become -8 to 8 on both axes.
constexpr int kGridSide = 17;   // 17 x 17 = 289 map pieces plus the floor and walls: about 300
constexpr int kPawns = 12;
constexpr const char* kRifleController = "AnimatorControllers/Rifle";

// Walks its object round a circle, as a pawn crossing the map would.
class CircleWalker final : public engine::Behaviour {
public:
    // The centre stays fixed and the walker never leaves its circle. Radius and phase have working
    // defaults, so a builder may set only what differs.
    Vector3 centre;
    float radius = 5.f;
    float phase = 0.f;
    engine::Handle<engine::Animator> animator;

protected:
    // The angle comes from the clock and not from a running sum, so a slow frame does not bend or
    // shift the path. At 0.5 radians a second, one lap takes about 12.6 seconds.
    void Update() override {
        const float a = phase + engine::Time::time() * 0.5f;
        transform().SetPosition(centre + Vector3(engine::Mathf::Cos(a) * radius, 0.f, engine::Mathf::Sin(a) * radius));
        // The facing is the derivative of the position on the circle, so the pawn looks along its
        // path. At an angle of 0 it stands on the +X side and faces +Z.
        transform().SetRotation(engine::Quaternion::LookRotation(Vector3(-engine::Mathf::Sin(a), 0.f, engine::Mathf::Cos(a))));
        // Speed along a circle is radius times angular speed, here 5 * 0.5 = 2.5 units a second.
        // The animator gets the same figure, so both factors must change together or the stride no
        // longer fits the ground covered. An empty handle only skips the animation.
        if (engine::Animator* walking = animator.get()) walking->SetFloat(kSpeedZ, radius * 0.5f);
    }

private:
    // Hashed once for all walkers, so that the update does no string work each frame.
    static inline const int kSpeedZ = engine::Animator::StringToHash("SpeedZ");
};

// Adds one drawn box or ramp with no collider. The mesh is copied into the renderer while the
// material is shared, so the pieces of one kind all point at one material object.
void AddPiece(engine::Scene& scene, const engine::Mesh& mesh, const Vector3& at, const std::shared_ptr<engine::Material>& m,
              engine::Transform* parent = nullptr) {
    auto& go = scene.CreateObject("Piece");
    // The parent is set first, because the position that follows is local to it. Without a parent
    // the local position is the world position.
    if (parent) go.transform().SetParent(parent, false);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(m);
}

void BuildMap(engine::Scene& scene) {
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(Vector3(0.f, 30.f, -60.f));
    // The view direction is the camera's position negated, so it looks straight at the origin. If
    // the camera is moved, this vector must change with it.
    eye.transform().SetRotation(engine::Quaternion::LookRotation(Vector3(0.f, -30.f, 60.f)));
    eye.AddComponent<engine::Camera>().clearFlags = engine::CameraClearFlags::SolidColor;
    scene.CreateObject("Sun").AddComponent<engine::Light>().transform().SetRotation(engine::Quaternion::Euler(50.f, 20.f, 0.f));

    const auto floor = std::make_shared<engine::Material>("Floor", Color(0.4f, 0.42f, 0.38f));
    const auto block = std::make_shared<engine::Material>("Block", Color(0.65f, 0.6f, 0.5f));
    const auto ramp = std::make_shared<engine::Material>("Ramp", Color(0.4f, 0.5f, 0.7f));
    // The slab is 0.2 thick and its centre lies 0.1 down, which puts its top at height 0, where
    // the blocks and the pawns stand.
    AddPiece(scene, engine::Mesh::Box(Vector3(100.f, 0.2f, 100.f)), Vector3(0.f, -0.1f, 0.f), floor);
    for (int x = 0; x < kGridSide; ++x)
        for (int z = 0; z < kGridSide; ++z) {
            // The half is an integer division, 17 / 2 = 8, so x = 0 gives -40 and x = 16 gives 40.
            // The grid stays within the floor, which reaches 50 each way.
            const Vector3 at((static_cast<float>(x) - kGridSide / 2) * 5.f, 0.f, (static_cast<float>(z) - kGridSide / 2) * 5.f);
            // This picks the cells on every seventh diagonal, for example x = 3, z = 4. That makes
            // 41 ramps and 248 boxes.
            if ((x + z) % 7 == 0) {
                AddPiece(scene, engine::Mesh::Ramp(Vector3(2.f, 1.f, 3.f)), at, ramp);
            } else {
                // Heights run through 0.5, 1.5, 2.5 and 3.5 in a fixed pattern, so each run
                // measures the same map. For x = 1, z = 2 the remainder is 13 % 4 = 1 and the
                // height 1.5. Half of it lifts the box onto the floor.
                const float h = 0.5f + static_cast<float>((x * 3 + z * 5) % 4);
                AddPiece(scene, engine::Mesh::Box(Vector3(1.5f, h, 1.5f)), at + Vector3(0.f, h * 0.5f, 0.f), block);
            }
        }

    for (int i = 0; i < kPawns; ++i) {
        auto& pawn = scene.CreateObject("Pawn");
        auto& walker = pawn.AddComponent<CircleWalker>();
        // Four columns and three rows, 12 apart: pawn 7 gets column 3 - 2 = 1 and row 1 - 1 = 0,
        // so its centre is (12, 0, 0). Circles of radius 5 at this spacing do not touch.
        walker.centre = Vector3(static_cast<float>(i % 4 - 2) * 12.f, 0.f, static_cast<float>(i / 4 - 1) * 12.f);
        // One radian between neighbours keeps the pawns from moving in step.
        walker.phase = static_cast<float>(i);
        const auto team = std::make_shared<engine::Material>("Team", i % 2 ? Color(0.85f, 0.25f, 0.2f) : Color(0.2f, 0.45f, 0.9f));
        const CharacterFigure::Bones bones = CharacterFigure::Build(pawn, team);
        auto& rifle = scene.CreateObject("Rifle");
        // With false the rifle takes its place relative to the holder, and from then on the
        // animated hand carries it.
        rifle.transform().SetParent(bones.weaponHolder.get(), false);
        rifle.transform().SetLocalEulerAngles(Vector3(0.f, 90.f, 0.f));
        CharacterFigure::AddWeaponShape(rifle, WeaponId::CQ16);
        // The animator sits on the figure's "Model" child and not on the pawn, hence the search in
        // the children. It exists only after CharacterFigure::Build, so that call has to stay
        // above; the result is used without a null check.
        auto* animator = pawn.GetComponentInChildren<engine::Animator>();
        animator->SetController(engine::Resources::Load<engine::AnimatorController>(kRifleController));
        walker.animator = engine::Handle<engine::Animator>(animator);
    }
}

// The one anchor point also serves as pivot, so the position is the gap between the same corner of
// the element and of its parent. Anchor (1, 1) with position (-20, -10) ends 20 units left of the
// right edge and 10 below the top.
engine::ui::RectTransform& Box(engine::ui::RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rt = engine::ui::RectTransform::Create("Hud Element", &parent.transform());
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

void AddText(engine::ui::RectTransform& parent, Vector2 anchor, Vector2 position, const std::string& text) {
    auto& t = Box(parent, anchor, position, {260.f, 40.f}).gameObject().AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = 24;
}

void BuildHud(engine::Scene& scene) {
    auto& root = scene.CreateObject("Hud");
    auto& canvas = root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);

    AddText(canvas, {0.5f, 1.f}, {0.f, -10.f}, "02:37");
    AddText(canvas, {0.f, 1.f}, {20.f, -10.f}, "Alpha <color=#ff5533>12</color>");
    AddText(canvas, {1.f, 1.f}, {-20.f, -10.f}, "Beta <color=#3377ff>9</color>");
    for (int i = 0; i < 6; ++i) AddText(canvas, {1.f, 1.f}, {-20.f, -60.f - 28.f * static_cast<float>(i)}, "Player killed Bot " + std::to_string(i));
    AddText(canvas, {1.f, 0.f}, {-20.f, 20.f}, "30 / 90");
    auto& health = Box(canvas, {0.f, 0.f}, {20.f, 20.f}, {300.f, 24.f}).gameObject().AddComponent<engine::ui::Image>();
    health.type = engine::ui::Image::Type::Filled;
    health.SetFillAmount(0.8f);
    health.color = Color(0.3f, 0.85f, 0.35f);
    // Touch controls: stick, buttons.
    Box(canvas, {0.f, 0.f}, {60.f, 80.f}, {220.f, 220.f}).gameObject().AddComponent<engine::ui::Image>().color = Color(1.f, 1.f, 1.f, 0.2f);
    // Two rows of three, counted from the right: button 4 has column 1 and row 1 and lands at
    // (-150, 190). Steps of 110 leave 20 units between buttons of 90.
    for (int i = 0; i < 6; ++i)
        Box(canvas, {1.f, 0.f}, {-40.f - 110.f * static_cast<float>(i % 3), 80.f + 110.f * static_cast<float>(i / 3)}, {90.f, 90.f})
            .gameObject().AddComponent<engine::ui::Image>().color = Color(1.f, 1.f, 1.f, 0.3f);
    auto& crosshair = Box(canvas, {0.5f, 0.5f}, {0.f, 0.f}, {24.f, 24.f}).gameObject().AddComponent<engine::ui::Image>();
    crosshair.color = Color(1.f, 1.f, 1.f, 0.8f);
}

// The initialiser runs during static initialisation and registers the scene by name; the flag
// itself carries no information. The map and the HUD are built inside the inner function, when the
// scene manager calls it.
const bool kRegistered = [] {
    engine::SceneManager::RegisterBuilder("BenchArena", [](engine::Scene& scene) {
        BuildMap(scene);
        BuildHud(scene);
    });
    return true;
}();

}  // namespace
}  // namespace torvex
