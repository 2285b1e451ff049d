#include "game/character/pawn/PawnWeaponModels.h"

#include <cstdint>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/weapons/SoundManager.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex {

using engine::net::Network;

PawnWeaponModels::PawnWeaponModels() { RegisterInvokable("OnRocketReload", &PawnWeaponModels::OnRocketReload); }

void PawnWeaponModels::InitTPWeapons() { TPWeaponConfig::GetAll(); }

std::optional<WeaponId> PawnWeaponModels::ReadWeapon(const engine::net::Player& player, bool countRefusal) {
    auto it = player.customProperties.find(std::string(WeaponProperty));
    if (it == player.customProperties.end() || it->second.isNull()) return std::nullopt;
    const auto* value = it->second.get_if<std::uint8_t>();
    if (!value || !IsWeaponId(*value)) {
        if (countRefusal) ++*sRefusedWeaponValues;
        return std::nullopt;
    }
    return static_cast<WeaponId>(*value);
}

WeaponId PawnWeaponModels::GetCurrentWeapon(const engine::net::Player* player) {
    if (!player) return WeaponId::CQ16;
    return ReadWeapon(*player, false).value_or(WeaponId::CQ16);
}

// The sound manager is a set of functions here: there is nothing to find.
void PawnWeaponModels::Awake() { mPawnAnimations = engine::Handle<PawnAnimations>(GetComponent<PawnAnimations>()); }

void PawnWeaponModels::OnAttached() {
    QuorelCallbacks::PlayerPropertiesChanged->Add<&PawnWeaponModels::OnPlayerPropertiesChanged>(this);
    mSubscribed = true;
    // A bot's owner is the local player: it shows the local player's weapon until its own pass.
    std::optional<engine::net::Player> owner;
    if (View->isMine || View->isBot) {
        if (Network::inRoom()) owner = Network::localPlayer();
    } else {
        owner = Network::FindPlayer(View->ownerId);
        if (!owner) owner = View->owner;
    }
    if (owner)
        if (const auto id = ReadWeapon(*owner, true)) DoChangeWeapon(*id);
}

void PawnWeaponModels::OnDetached() {
    if (mSubscribed) QuorelCallbacks::PlayerPropertiesChanged->Remove<&PawnWeaponModels::OnPlayerPropertiesChanged>(this);
    mSubscribed = false;
    // The body is pooled: the next life, perhaps of a player without "w", must not hold this one's weapon.
    DestroyModel();
    CancelInvoke("OnRocketReload");
}

void PawnWeaponModels::OnPlayerPropertiesChanged(const engine::net::Player& player, const engine::net::PropertyMap&) {
    if (!View || View->isMine || View->isBot || player.id != View->ownerId) return;
    if (const auto id = ReadWeapon(player, true)) DoChangeWeapon(*id);
}

void PawnWeaponModels::ChangeWeaponModel(WeaponId id) {
    mCurrentWeapon = id;
    if (Network::inRoom()) Network::SetLocalPlayerProperties({{std::string(WeaponProperty), static_cast<std::uint8_t>(id)}});
    // The local copy of the property holds `id` at once, so the model is built from it directly.
    DoChangeWeapon(id);
}

void PawnWeaponModels::BotChangeWeaponModel(WeaponId id) { DoChangeWeapon(id); }

void PawnWeaponModels::DestroyModel() {
    if (engine::GameObject* model = mCurrentWeaponModel.get()) engine::Object::Destroy(*model);
    mCurrentWeaponModel.Reset();
    mCurrentWeaponMuzzleFlashRenderer.Reset();
    mCurrentConfig.reset();
}

void PawnWeaponModels::DoChangeWeapon(WeaponId id) {
    const auto config = TPWeaponConfig::Find(id);
    // Without a configuration the old model stays, and so does the weapon it shows.
    if (!config || config->model.empty() || !engine::Templates::Has(config->model)) return;
    mCurrentWeapon = id;
    engine::Transform* holder = _weaponHolderTransform.get();
    if (!holder) holder = &transform();
    DestroyModel();
    mCurrentConfig = config;
    engine::GameObject& model = engine::Instantiate(config->model, holder->position(), holder->rotation(), holder);
    model.transform().SetLocalScale(config->localScale);
    model.transform().SetLocalEulerAngles(config->localEulers);
    model.transform().SetLocalPosition(config->localPosition);
    mCurrentWeaponModel = engine::Handle<engine::GameObject>(&model);
    if (PawnAnimations* animations = mPawnAnimations.get()) animations->SetupAnimations(config->weaponId);
    if (engine::Transform* muzzle = model.transform().Find(kMuzzleName)) {
        if (auto* flash = muzzle->GetComponent<engine::Renderer>()) {
            mCurrentWeaponMuzzleFlashRenderer = engine::Handle<engine::Renderer>(flash);
            ShowFlash(false);
        }
    }
    if (PawnMovement* movement = GetComponent<PawnMovement>())
        movement->SetAimCorrection(config->aimTargetCorrectionX, config->aimTargetCorrectionY);
    if (IsOwnPawn() && !IsKilled()) model.SetActive(false);
}

// The flash's object comes and goes, not just its renderer: whoever gathers a body's renderers (the
// first-person camera hides and shows them all) does not take an unlit flash for a hidden part.
void PawnWeaponModels::ShowFlash(bool shown) {
    if (engine::Renderer* flash = mCurrentWeaponMuzzleFlashRenderer.get()) flash->gameObject().SetActive(shown);
}

bool PawnWeaponModels::IsFlashShown() const {
    const engine::Renderer* flash = mCurrentWeaponMuzzleFlashRenderer.get();
    return flash && flash->gameObject().activeSelf();
}

void PawnWeaponModels::PlayFX() {
    mMuzzleFlashFrame = engine::Time::frameCount();
    ShowFlash(true);
}

void PawnWeaponModels::Update() {
    if (IsFlashShown() && engine::Time::frameCount() != mMuzzleFlashFrame) ShowFlash(false);
}

void PawnWeaponModels::PlayShotSound() { SoundManager::PlayShotSound(mCurrentWeapon, transform().position()); }

void PawnWeaponModels::OnKilled() {
    if (!IsOwnPawn()) return;
    if (engine::GameObject* model = mCurrentWeaponModel.get()) model->SetActive(true);
}

void PawnWeaponModels::OnRocketShot() {
    engine::GameObject* rocket = mCurrentRocketModel.get();
    if (!rocket) return;
    rocket->SetActive(false);
    Invoke("OnRocketReload", kRocketReloadSeconds);
}

void PawnWeaponModels::OnRocketReload() {
    if (engine::GameObject* rocket = mCurrentRocketModel.get()) rocket->SetActive(true);
}

}  // namespace torvex
