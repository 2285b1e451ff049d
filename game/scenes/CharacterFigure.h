#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// The pawn's jointed figure: one rigid part per bone, made of primitives (head and helmet, torso and
// vest, arms, hands, legs, boots), posed by the animator on its "Model" object; and the third-person
// weapon models "tpw_<id>" that its right hand holds, shaped after each weapon.
class CharacterFigure {
public:
    // The bones game code binds to; the rest are found by the clips' bone names.
    struct Bones {
        engine::Handle<engine::Transform> spine;
        engine::Handle<engine::Transform> weaponHolder;
        engine::GameObject* leftFoot = nullptr;
        engine::GameObject* rightFoot = nullptr;
        // The parts that wear the team's colour.
        std::vector<engine::Handle<engine::Renderer>> teamParts;
    };

    // Builds the figure under `body` (pivot at the feet, facing +Z) with an animator on "Model".
    static Bones Build(engine::GameObject& body, const std::shared_ptr<engine::Material>& teamMaterial);
    // The body's presentation parts, in the order their hooks run: animations, footsteps on the feet,
    // the weapon in the right hand, and the upper-body aim towards `aimTarget` (off until movement
    // turns it on for a visible remote pawn).
    static void AddPresentation(engine::GameObject& body, const Bones& bones, engine::GameObject& aimTarget);
    // The pieces of a weapon's shape under `model`: barrel along +Z, top along +Y, origin at the grip,
    // real size. The third-person models add their muzzle flash; the first-person view uses it too.
    static void AddWeaponShape(engine::GameObject& model, WeaponId id);
    // How far ahead of the grip that shape's barrel ends: where its muzzle flash goes.
    static float MuzzleDistance(WeaponId id);
    // The weapon model templates and the figure's animator state behaviours; before the first engine starts.
    static void Register();
};

}  // namespace torvex
