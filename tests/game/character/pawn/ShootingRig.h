#pragma once
// The local player's shooting without a map or a network: shared by the shooting tests of this folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalRenderer.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/Globals.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/AutoFire.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/WeaponState.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/TouchInput.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// One client with a main camera at the origin looking along +Z (first-person camera and crosshair probe
// on it), the first-person models of the test weapons under it, the weapon buttons, a decal renderer,
// the touch registry and the local player's body with its shooting. Test weapons (tests/assets/shooting):
// a rifle of 2 bullets a clip whose model has no fire clip (so it may fire every frame), a scoped
// sniper of 2 bullets with a 0.2 s fire clip, and the knife.
class ShootingRig {
public:
    static constexpr int kOwnerId = 1;
    static constexpr int kViewId = 1001;

    struct Clip {
        const char* name;
        float length;
    };

    ShootingRig() {
        GameSetup::RegisterAll();
        engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/shooting");

        engine::GameObject::Create("TouchControls").AddComponent<TouchInput>();
        TouchInput::Show();

        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<FPCamera>();
        probe = &cameraObject.AddComponent<AutoFire>();

        auto& throwAnim = engine::GameObject::Create(std::string(FpsWeaponModel::kThrowAnimName));
        throwAnim.AddComponent<engine::ClipPlayer>().AddClip(engine::AnimationClip::Create(0.3f),
                                                             std::string(FpsWeaponModel::kThrowAnimName));
        engine::GameObject::Create("WeaponState").AddComponent<WeaponState>();

        auto& holder = engine::GameObject::Create("FirstPersonWeapons", &cameraObject.transform());
        holder.SetActive(false);
        Model(holder, WeaponId::CQ16, {{"Reload", 0.3f}});
        Model(holder, WeaponId::Sniper, {{"Fire", 0.2f}, {"Reload", 0.3f}});
        Model(holder, WeaponId::Knife, {{"Fire", 0.1f}});
        switcher = &holder.AddComponent<WeaponSwitching>();
        holder.SetActive(true);

        auto& globals = engine::GameObject::Create("Globals").AddComponent<Globals>();
        changeWeaponButton = &engine::GameObject::Create("ChangeWeaponButton");
        reloadButton = &engine::GameObject::Create("ReloadButton");
        globals.ChangeWeaponButton = engine::Handle<engine::GameObject>(changeWeaponButton);
        globals.ReloadButtonParent = engine::Handle<engine::GameObject>(reloadButton);
        decals = &engine::GameObject::Create("BulletHoles").AddComponent<engine::DecalRenderer>();

        body = &engine::GameObject::Create("Body");
        body->transform().SetPosition(engine::Vector3(0.f, -1.6f, 0.f));
        auto& source = body->AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        shooting = &body->AddComponent<PawnShooting>();
        shooting->_audioSource = engine::Handle<engine::AudioSource>(&source);
        shooting->_isShootingEnabled = std::make_shared<BoolVariable>();
        shooting->_targetTooFar = std::make_shared<BoolVariable>();
        shooting->_grenadeThrowReadiness01 = std::make_shared<FloatVariable>();
        shooting->_manualShootingEnabled = std::make_shared<BoolVariable>();
        shooting->_isSniping = std::make_shared<BoolVariable>();
        shooting->_grenadeTemplate = Grenade::kTemplateName;
        body->AddComponent<PawnAnimations>();
        body->AddComponent<PawnWeaponModels>();

        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = true;
        view->ownerId = kOwnerId;
        view->viewID = kViewId;
        PawnComponent::AttachBody(*body, view, true);

        PawnShooting::LocalPlayerShot->Add(this, [this] { ++shots; });
        PawnShooting::LocalPlayerWeaponSwitched->Add(this, [this](WeaponId id) { switched.push_back(id); });
        PawnShooting::WeaponStateChanged->Add(this, [this](const std::string& text) { ammoTexts.push_back(text); });
    }

    // Arms the pawn and steps until the first weapon is in hand.
    void Arm(const std::vector<WeaponId>& weapons) {
        shooting->InitWeapons(weapons);
        clients.Step();
    }

    // Holds a button down for one frame, then lets it go.
    void Press(std::string_view button) {
        TouchInput::SetButton(button, true);
        clients.Step();
        TouchInput::SetButton(button, false);
    }
    void Hold(std::string_view button, bool held) { TouchInput::SetButton(button, held); }

    FpsWeaponModel& ModelInHand() const { return *switcher->CurrentWeapon(); }

    ClientHarness clients{1};
    engine::Camera* camera = nullptr;
    AutoFire* probe = nullptr;
    WeaponSwitching* switcher = nullptr;
    engine::GameObject* changeWeaponButton = nullptr;
    engine::GameObject* reloadButton = nullptr;
    engine::DecalRenderer* decals = nullptr;
    engine::GameObject* body = nullptr;
    PawnShooting* shooting = nullptr;

    int shots = 0;
    std::vector<WeaponId> switched;
    std::vector<std::string> ammoTexts;

private:
    static void Model(engine::GameObject& holder, WeaponId id, std::initializer_list<Clip> clips) {
        auto& go = engine::GameObject::Create(std::string(WeaponIdName(id)), &holder.transform());
        auto& player = go.AddComponent<engine::ClipPlayer>();
        for (const Clip& c : clips) player.AddClip(engine::AnimationClip::Create(c.length), c.name);
        go.AddComponent<FpsWeaponModel>()._weaponId = id;
    }
};

}  // namespace torvex::test
