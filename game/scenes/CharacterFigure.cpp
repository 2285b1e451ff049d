/*
 * Builds the jointed pawn figure and the weapon shapes out of primitive meshes, in code. Build
 * creates the bones and returns the few that other code needs; AddPresentation takes that result
 * and hangs animation, footsteps, weapon and aim components on the body. Weapon shapes follow one
 * table of proportions, from which the muzzle distance is computed too, so the flash stays at the
 * end of the barrel. Register makes the weapon models available as named templates. The fixed
 * materials come from one shared set; only the team's material is passed in.
 */
#include "game/scenes/CharacterFigure.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/UpperBodyAim.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/PerClient.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/pawn/FootTrigger.h"
#include "game/character/pawn/KinetroState.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnFootsteps.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

// The ladder has no sound of its own yet: the rungs sound like steps.
constexpr const char* kLadderSound = "Sounds/Footstep";

// The looks shared by figures and weapons. Since the renderers hold these same objects, a change
// to one material shows on each part that uses it.
struct FigureMaterials {
    std::shared_ptr<engine::Material> skin = std::make_shared<engine::Material>("PawnSkin", Color(0.42f, 0.28f, 0.2f, 1.f));
    std::shared_ptr<engine::Material> gear = std::make_shared<engine::Material>("PawnGear", Color(0.2f, 0.22f, 0.17f, 1.f));
    std::shared_ptr<engine::Material> boots = std::make_shared<engine::Material>("PawnBoots", Color(0.1f, 0.09f, 0.08f, 1.f));
    std::shared_ptr<engine::Material> goggles = std::make_shared<engine::Material>("PawnGoggles", Color(0.05f, 0.05f, 0.06f, 1.f));
    std::shared_ptr<engine::Material> metal = std::make_shared<engine::Material>("GunMetal", Color(0.3f, 0.3f, 0.32f, 1.f), "Textures/Metal");
    std::shared_ptr<engine::Material> wood = std::make_shared<engine::Material>("GunWood", Color(0.45f, 0.3f, 0.18f, 1.f), "Textures/Wood");
    std::shared_ptr<engine::Material> blade = std::make_shared<engine::Material>("Blade", Color(0.75f, 0.76f, 0.8f, 1.f));
    std::shared_ptr<engine::Material> flash = [] {
        auto m = std::make_shared<engine::Material>("MuzzleFlash", Color(1.f, 0.75f, 0.3f, 1.f));
        m->additive = true;
        return m;
    }();
};

// The set is a local static, so nothing is created before the first call. Callers get it
// read-only, but the materials behind the pointers can still be changed.
const FigureMaterials& Materials() {
    static engine::PerClient<FigureMaterials> perClient;
    return *perClient;
}

// The position is relative to the parent joint, so moving one bone moves the whole chain below it.
engine::GameObject& Bone(const char* name, engine::Transform& parent, const Vector3& at) {
    auto& bone = engine::GameObject::Create(name, &parent);
    bone.transform().SetLocalPosition(at);
    return bone;
}

// A rigid part drawn with the body (so the body's visibility and hiding include it).
engine::Renderer& Part(engine::GameObject& bone, const Mesh& mesh, const Vector3& center,
                       const std::shared_ptr<engine::Material>& material) {
    // The mesh goes on a child and not on the bone itself, so that one bone can carry several
    // parts, as the chest does with torso and vest.
    auto& part = engine::GameObject::Create(bone.name() + "Part", &bone.transform());
    auto& renderer = part.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    // The offset has to follow the mesh assignment, which would overwrite it. It shifts the mesh
    // and leaves the part's transform at the joint, so the part swings about the joint and not
    // about its own middle.
    renderer.mesh.center = center;
    renderer.SetSharedMaterial(material);
    return renderer;
}

// ---- third-person weapons: barrel along +Z, top along +Y, origin at the grip -------------------------

struct GunShape {
    float bodyLength, barrelLength, barrelWidth;
    bool stock, magazine, scope, pump, wooden;
};

// Gives the proportions of a weapon in metres, by family. The values are positional: body length,
// barrel length and barrel width, then stock, magazine, scope, pump and wood. An id that no case
// names gets the rifle-like default, so a new weapon has a shape without an entry here.
GunShape ShapeOf(WeaponId id) {
    switch (id) {
        case WeaponId::Pistol:
        case WeaponId::Pistol2:
        case WeaponId::TwoPistols: return {0.16f, 0.06f, 0.03f, false, false, false, false, false};
        case WeaponId::PDR:
        case WeaponId::Smg:
        case WeaponId::Blaster: return {0.3f, 0.12f, 0.035f, false, true, false, false, false};
        case WeaponId::Shotgun:
        case WeaponId::ShotgunRound:
        case WeaponId::Slugger: return {0.35f, 0.42f, 0.045f, true, false, false, true, true};
        case WeaponId::Sniper:
        case WeaponId::QK: return {0.45f, 0.5f, 0.03f, true, true, true, false, true};
        case WeaponId::HMG: return {0.5f, 0.45f, 0.06f, true, true, false, false, false};
        default: return {0.42f, 0.3f, 0.035f, true, true, false, false, false};
    }
}

void Piece(engine::GameObject& model, const char* name, const Vector3& size, const Vector3& at,
           const std::shared_ptr<engine::Material>& material) {
    auto& piece = engine::GameObject::Create(name, &model.transform());
    piece.transform().SetLocalPosition(at);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.mesh = Mesh::Box(size);
    renderer.SetSharedMaterial(material);
}

// The flash hangs on the model as an inactive child named "Muzzle", so a freshly built weapon
// shows none until something activates it.
void AddMuzzle(engine::GameObject& model, float z) {
    auto& muzzle = engine::GameObject::Create("Muzzle", &model.transform());
    muzzle.transform().SetLocalPosition(Vector3(0.f, 0.03f, z));
    auto& renderer = muzzle.AddComponent<engine::MeshRenderer>();
    renderer.mesh = Mesh::Sphere(0.16f);
    renderer.SetSharedMaterial(Materials().flash);
    muzzle.SetActive(false);
}

void BuildGun(engine::GameObject& model, WeaponId id) {
    const FigureMaterials& m = Materials();
    const GunShape s = ShapeOf(id);
    Piece(model, "Grip", Vector3(0.035f, 0.1f, 0.05f), Vector3(0.f, -0.04f, 0.f), m.metal);
    // The centre lies at 0.35 of the length, so the receiver reaches from -0.15 to 0.85 of its
    // length around the grip.
    Piece(model, "Receiver", Vector3(0.05f, 0.07f, s.bodyLength), Vector3(0.f, 0.03f, s.bodyLength * 0.35f), m.metal);
    // The barrel begins where the receiver ends. For the default shape that is 0.42 * 0.85 =
    // 0.357, and a barrel of 0.3 ends at 0.657. MuzzleDistance repeats the factor 0.85, so the two
    // must change together.
    const float barrelStart = s.bodyLength * 0.85f;
    Piece(model, "Barrel", Vector3(s.barrelWidth, s.barrelWidth, s.barrelLength),
          Vector3(0.f, 0.04f, barrelStart + s.barrelLength * 0.5f), m.metal);
    // The wood flag matters only for the stock; the pump is wooden in any case.
    if (s.stock) Piece(model, "Stock", Vector3(0.045f, 0.08f, 0.2f), Vector3(0.f, 0.01f, -0.14f), s.wooden ? m.wood : m.metal);
    if (s.magazine) Piece(model, "Magazine", Vector3(0.03f, 0.12f, 0.05f), Vector3(0.f, -0.05f, s.bodyLength * 0.45f), m.metal);
    if (s.scope) Piece(model, "Scope", Vector3(0.04f, 0.04f, 0.2f), Vector3(0.f, 0.09f, s.bodyLength * 0.4f), m.metal);
    if (s.pump) Piece(model, "Pump", Vector3(0.055f, 0.045f, 0.12f), Vector3(0.f, 0.0f, barrelStart + 0.1f), m.wood);
}

void BuildKnife(engine::GameObject& model) {
    const FigureMaterials& m = Materials();
    Piece(model, "Handle", Vector3(0.03f, 0.035f, 0.1f), Vector3(0.f, 0.f, 0.f), m.wood);
    // The handle ends at 0.05, and the blade, 0.17 long around 0.135, begins at just that point.
    Piece(model, "Blade", Vector3(0.008f, 0.035f, 0.17f), Vector3(0.f, 0.005f, 0.135f), m.blade);
}

// The id is captured by value because the builder runs later, when a model is made from the
// template. The knife gets no muzzle, so code that looks for one must cope with its absence.
void RegisterWeaponModel(WeaponId id) {
    engine::Templates::Register("tpw_" + std::string(WeaponIdName(id)), [id](engine::GameObject& model) {
        CharacterFigure::AddWeaponShape(model, id);
        if (id != WeaponId::Knife) AddMuzzle(model, CharacterFigure::MuzzleDistance(id));
    });
}

}  // namespace

// Expects a body without a figure, as each call adds another "Model". All joints are nested, and
// their offsets add up from the feet: the neck's and head's joints put the top of the helmet at
// about 1.85.
CharacterFigure::Bones CharacterFigure::Build(engine::GameObject& body, const std::shared_ptr<engine::Material>& team) {
    const FigureMaterials& m = Materials();
    Bones bones;
    auto& model = engine::GameObject::Create("Model", &body.transform());
    // Parts made through this helper wear the team's material and are also recorded in the result,
    // so that the caller can find them again to change their colour. Skin, gear and boots go
    // through Part directly and stay out of that list.
    auto teamPart = [&](engine::GameObject& bone, const Mesh& mesh, const Vector3& center) {
        bones.teamParts.emplace_back(&Part(bone, mesh, center, team));
    };

    // The hip height follows from the leg: 0.95 - 0.02 - 0.44 - 0.44 leaves the foot joint at
    // 0.05, and half of the foot's 0.1 puts the sole at 0. A change to one of these lengths needs
    // a change here, or the figure floats or sinks.
    auto& hips = Bone("Hips", model.transform(), Vector3(0.f, 0.95f, 0.f));
    teamPart(hips, Mesh::Box(Vector3(0.32f, 0.16f, 0.2f)), Vector3::zero);
    auto& spine = Bone("Spine", hips.transform(), Vector3(0.f, 0.08f, 0.f));
    teamPart(spine, Mesh::Box(Vector3(0.3f, 0.22f, 0.18f)), Vector3(0.f, 0.1f, 0.f));
    auto& chest = Bone("Chest", spine.transform(), Vector3(0.f, 0.2f, 0.f));
    teamPart(chest, Mesh::Box(Vector3(0.38f, 0.3f, 0.2f)), Vector3(0.f, 0.14f, 0.f));
    Part(chest, Mesh::Box(Vector3(0.34f, 0.26f, 0.26f)), Vector3(0.f, 0.12f, 0.f), m.gear);   // the vest
    auto& neck = Bone("Neck", chest.transform(), Vector3(0.f, 0.3f, 0.f));
    Part(neck, Mesh::Box(Vector3(0.09f, 0.08f, 0.09f)), Vector3(0.f, 0.03f, 0.f), m.skin);
    auto& head = Bone("Head", neck.transform(), Vector3(0.f, 0.07f, 0.f));
    Part(head, Mesh::Sphere(0.22f), Vector3(0.f, 0.11f, 0.01f), m.skin);
    Part(head, Mesh::Box(Vector3(0.25f, 0.1f, 0.26f)), Vector3(0.f, 0.2f, -0.005f), m.gear);      // the helmet
    Part(head, Mesh::Box(Vector3(0.17f, 0.045f, 0.04f)), Vector3(0.f, 0.125f, 0.105f), m.goggles);   // faces forward

    // One pass builds the arm and leg of one side; the sign mirrors the sideways offsets, with
    // left on -X. The names must stay as they are, since the animation clips find bones by name.
    for (const float side : {-1.f, 1.f}) {
        const bool left = side < 0.f;
        auto& upperArm = Bone(left ? "LeftUpperArm" : "RightUpperArm", chest.transform(), Vector3(side * 0.24f, 0.26f, 0.f));
        teamPart(upperArm, Mesh::Box(Vector3(0.1f, 0.3f, 0.11f)), Vector3(0.f, -0.13f, 0.f));
        auto& lowerArm = Bone(left ? "LeftLowerArm" : "RightLowerArm", upperArm.transform(), Vector3(0.f, -0.28f, 0.f));
        teamPart(lowerArm, Mesh::Box(Vector3(0.09f, 0.26f, 0.1f)), Vector3(0.f, -0.12f, 0.f));
        auto& hand = Bone(left ? "LeftHand" : "RightHand", lowerArm.transform(), Vector3(0.f, -0.26f, 0.f));
        Part(hand, Mesh::Box(Vector3(0.08f, 0.1f, 0.07f)), Vector3(0.f, -0.04f, 0.f), m.skin);
        // Only the right hand gets a holder, so weaponHolder is filled in the second pass.
        if (!left) {
            // Turned so that a weapon model lying along +Z points where the forearm does.
            auto& holder = Bone("WeaponHolder", hand.transform(), Vector3(0.f, -0.05f, 0.f));
            holder.transform().SetLocalRotation(engine::Quaternion::LookRotation(Vector3(-1.f, 0.f, 0.f), Vector3(0.f, 0.f, 1.f)));
            bones.weaponHolder = engine::Handle<engine::Transform>(&holder.transform());
        }

        auto& upperLeg = Bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips.transform(), Vector3(side * 0.1f, -0.02f, 0.f));
        teamPart(upperLeg, Mesh::Box(Vector3(0.15f, 0.44f, 0.16f)), Vector3(0.f, -0.21f, 0.f));
        auto& lowerLeg = Bone(left ? "LeftLowerLeg" : "RightLowerLeg", upperLeg.transform(), Vector3(0.f, -0.44f, 0.f));
        teamPart(lowerLeg, Mesh::Box(Vector3(0.13f, 0.4f, 0.14f)), Vector3(0.f, -0.2f, 0.f));
        auto& foot = Bone(left ? "LeftFoot" : "RightFoot", lowerLeg.transform(), Vector3(0.f, -0.44f, 0.f));
        Part(foot, Mesh::Box(Vector3(0.13f, 0.1f, 0.27f)), Vector3(0.f, 0.0f, 0.05f), m.boots);
        (left ? bones.leftFoot : bones.rightFoot) = &foot;
    }
    bones.spine = engine::Handle<engine::Transform>(&spine.transform());
    // The animator sits on "Model", above all the bones and below the body, so the clips pose the
    // figure without moving the body.
    model.AddComponent<engine::Animator>();
    return bones;
}

// Needs the bones that Build returned for this body: both foot pointers are dereferenced
// unchecked, and a default Bones has them null.
void CharacterFigure::AddPresentation(engine::GameObject& body, const Bones& bones, engine::GameObject& aimTarget) {
    body.AddComponent<PawnAnimations>();
    auto& footsteps = body.AddComponent<PawnFootsteps>();
    footsteps._leftFoot = engine::Handle<FootTrigger>(&bones.leftFoot->AddComponent<FootTrigger>());
    footsteps._rightFoot = engine::Handle<FootTrigger>(&bones.rightFoot->AddComponent<FootTrigger>());
    auto& ladder = body.AddComponent<engine::AudioSource>();
    // Silent until the footsteps component plays it, and fully positional, so that the climbing is
    // heard from where the pawn is.
    ladder.playOnAwake = false;
    ladder.spatialBlend = 1.f;
    footsteps._ladderAudioSource = engine::Handle<engine::AudioSource>(&ladder);
    footsteps._ladderClimbingSound = engine::Resources::Load<engine::AudioClip>(kLadderSound);
    body.AddComponent<PawnWeaponModels>()._weaponHolderTransform = bones.weaponHolder;
    auto& aim = body.AddComponent<engine::UpperBodyAim>();
    aim.upperBody = bones.spine;
    aim.target = engine::Handle<engine::Transform>(&aimTarget.transform());
    aim.SetEnabled(false);
}

void CharacterFigure::AddWeaponShape(engine::GameObject& model, WeaponId id) {
    if (id == WeaponId::Knife) BuildKnife(model);
    else BuildGun(model, id);
}

// Gives the barrel's end plus a gap of 0.04. For a pistol that is 0.16 * 0.85 + 0.06 + 0.04 =
// 0.236. The knife falls into the default shape here, so its result means nothing.
float CharacterFigure::MuzzleDistance(WeaponId id) {
    const GunShape s = ShapeOf(id);
    return s.bodyLength * 0.85f + s.barrelLength + 0.04f;
}

void CharacterFigure::Register() {
    KinetroState::Register();
    // Walks through all values of one byte and lets IsWeaponId choose, so gaps between the ids do
    // no harm and a new id within that range is registered without a change here.
    for (int value = 0; value < 256; ++value)
        if (IsWeaponId(value)) RegisterWeaponModel(static_cast<WeaponId>(value));
}

}  // namespace torvex
