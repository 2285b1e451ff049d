/*
 * Assembles the first-person weapon view from code and model data. Build makes two objects at the
 * root of the scene, then a holder under the camera, and BuildModel hangs one model under that
 * holder for each loaded FirstPersonModelData. Child does the parenting, so positions are relative
 * and the whole view moves with the camera. The layer comes last because it has to reach
 * everything built before it.
 */
#include "game/scenes/FirstPersonViewBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/CharacterFigure.h"
#include "game/character/weapons/Bobbing.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponState.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/LayerUtils.h"
#include "game/scenes/FirstPersonModelData.h"
#include "game/scenes/MatchAssets.h"

namespace torvex {
namespace {

using engine::GameObject;
using engine::Vector3;

// The position is set after the parent, so it is measured from the parent and not from the scene's
// origin.
GameObject& Child(engine::Scene& scene, GameObject& parent, std::string name, const Vector3& localPosition) {
    auto& go = scene.CreateObject(std::move(name));
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

void AddLook(GameObject& go, const engine::Mesh& mesh, const std::shared_ptr<engine::Material>& material) {
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
}

// One pair of materials serves every model of a build, so changing either at run time changes it
// for all weapons that show it.
struct Looks {
    std::shared_ptr<engine::Material> flash = [] {
        auto glow = std::make_shared<engine::Material>("MuzzleFlash", engine::Color(1.f, 0.85f, 0.4f, 1.f));
        // Additive blending adds the flash's colour to what lies behind it, so it brightens the
        // picture and never darkens it.
        glow->additive = true;
        return glow;
    }();
    std::shared_ptr<engine::Material> shell = std::make_shared<engine::Material>("Shell", engine::Color(0.8f, 0.15f, 0.1f, 1.f));
};

void BuildModel(engine::Scene& scene, GameObject& holder, const FirstPersonModelData& data, const Looks& looks) {
    auto& go = Child(scene, holder, "FP_" + std::string(WeaponIdName(data.weaponId)), data.localPosition);
    CharacterFigure::AddWeaponShape(go, data.weaponId);
    auto& player = go.AddComponent<engine::ClipPlayer>();
    // The clips are created from a length alone. What the model can find by name is what the data
    // file lists, so renaming a clip there changes what the weapon plays.
    for (const auto& clip : data.clips) player.AddClip(engine::AnimationClip::Create(clip.length), clip.name);

    auto& model = go.AddComponent<FpsWeaponModel>();
    model._weaponId = data.weaponId;
    model._shotSound = data.shotSound;
    model._shotSound2 = data.shotSound2;
    model._reloadSound = data.reloadSound;
    model._readySound = data.readySound;
    model._moveToReloadSound = data.moveToReloadSound;
    model._pumpSound = data.pumpSound;
    model._reloadOnceSound = data.reloadOnceSound;
    model._reloadLastSound = data.reloadLastSound;
    if (data.muzzleFlash) {
        // The distance comes from the weapon's own shape, so the flash sits at the muzzle of a
        // long weapon as well as a short one. Without the flag no object is made and _muzzleFlash
        // is not assigned.
        auto& flash = Child(scene, go, "MuzzleFlash", Vector3(0.f, 0.04f, CharacterFigure::MuzzleDistance(data.weaponId)));
        AddLook(flash, engine::Mesh::Quad(0.12f, 0.12f), looks.flash);
        model._muzzleFlash = &flash;
    }
    if (data.shell) {
        auto& shell = Child(scene, go, "Shell", Vector3(-0.08f, -0.05f, 0.05f));
        AddLook(shell, engine::Mesh::Capsule(0.01f, 0.06f), looks.shell);
        model._shell = &shell;
    }
}

}  // namespace

void FirstPersonViewBuilder::Build(engine::Scene& scene, GameObject& mainCamera) {
    scene.CreateObject("WeaponState").AddComponent<WeaponState>();

    const std::string throwAnimName(FpsWeaponModel::kThrowAnimName);
    // The object and its clip take their name from the same FpsWeaponModel constant, so the two
    // cannot drift apart.
    scene.CreateObject(throwAnimName).AddComponent<engine::ClipPlayer>().AddClip(engine::AnimationClip::Create(kThrowAnimLength), throwAnimName);

    auto& holder = Child(scene, mainCamera, "FirstPersonWeapons", Vector3::zero);
    holder.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& switching = holder.AddComponent<WeaponSwitching>();
    switching._isCurrentWeaponKnife = engine::Resources::Load<BoolVariable>(MatchAssets::IsCurrentWeaponKnife);
    auto& bobbing = holder.AddComponent<Bobbing>();
    bobbing._bobbingAmount = kBobbingAmount;
    bobbing._speedCoef = kBobbingSpeedCoef;

    const Looks looks;
    for (const auto& data : FirstPersonModelData::LoadAll()) BuildModel(scene, holder, *data, looks);
    // Has to follow the loop: it reaches only the children that exist now, and a model added later
    // would keep its own layer.
    LayerUtils::SetLayerRecursively(holder, GameLayers::FPWeapons);
}

}  // namespace torvex
