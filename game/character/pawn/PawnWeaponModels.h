#pragma once
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/TPWeaponConfig.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class PawnAnimations;

// The weapon in a pawn's hand as the other players see it: a model made from the weapon's third-person
// configuration under the hand bone, chosen from the owner's player property "w", with its muzzle flash
// and shot sound. The local player's own model is built hidden and shows at its death.
class PawnWeaponModels final : public PawnComponent {
public:
    // The player property of the weapon in hand: its WeaponId as one unsigned byte, written by its owner.
    static constexpr std::string_view WeaponProperty = "w";
    // The direct child of a weapon model whose renderer is the muzzle flash.
    static constexpr const char* kMuzzleName = "Muzzle";
    static constexpr float kRocketReloadSeconds = 1.2f;

    engine::Handle<engine::Transform> _weaponHolderTransform;   // the hand bone

    PawnWeaponModels();

    // The local pawn took `id` in hand: publishes it to the other players and builds the hidden model.
    void ChangeWeaponModel(WeaponId id);
    void BotChangeWeaponModel(WeaponId id);
    void PlayFX();
    void PlayShotSound();
    void OnKilled();
    void OnRocketShot();
    void OnRocketReload();

    // The player's "w"; CQ16 for no player, no property, or a value that is no weapon's byte.
    static WeaponId GetCurrentWeapon(const engine::net::Player* player);
    static void InitTPWeapons();
    // Values of "w" refused because they were of the wrong type or named no weapon.
    static int RefusedWeaponValues() { return *sRefusedWeaponValues; }

    void OnPlayerPropertiesChanged(const engine::net::Player& player, const engine::net::PropertyMap& changed);

    WeaponId currentWeapon() const { return mCurrentWeapon; }
    engine::GameObject* currentWeaponModel() const { return mCurrentWeaponModel.get(); }
    engine::Renderer* muzzleFlash() const { return mCurrentWeaponMuzzleFlashRenderer.get(); }
    bool IsFlashShown() const;

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The weapon a player's properties name, none when "w" is absent, of the wrong type or unknown
    // (counted as refused when `countRefusal`: once per peer's change, not per reader).
    static std::optional<WeaponId> ReadWeapon(const engine::net::Player& player, bool countRefusal);
    void DoChangeWeapon(WeaponId id);
    void ShowFlash(bool shown);
    void DestroyModel();
    bool IsOwnPawn() const { return View && View->isMine; }

    int mMuzzleFlashFrame = -1;
    engine::AssetRef<TPWeaponConfig> mCurrentConfig;
    WeaponId mCurrentWeapon = WeaponId::CQ16;
    engine::Handle<engine::GameObject> mCurrentRocketModel;   // no weapon of this game carries one
    engine::Handle<engine::GameObject> mCurrentWeaponModel;
    engine::Handle<PawnAnimations> mPawnAnimations;
    engine::Handle<engine::Renderer> mCurrentWeaponMuzzleFlashRenderer;
    bool mSubscribed = false;

    static inline engine::PerClient<int> sRefusedWeaponValues{0};
};

}  // namespace torvex
