#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"
#include "game/character/weapons/WeaponSlot.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace torvex {

class Money;
class WeaponParams;

// The armoury screen and, through its static operations, the record of the weapons a player bought,
// rented and equipped, which every life's loadout is read from. The record lives in the preferences
// store: "pw<id>" (1: bought), "ew<slot>" (the bought weapon equipped), "rw<id>" (the rent's end as
// 100-nanosecond ticks since 1 January of year 1 on the local clock) and "XX<slot>" (the rented weapon
// equipped, which wins while its rent lasts). Every write is followed by a flush.
//
// Stored values are outside input: an equipped entry that names no weapon of its slot, or one that is not
// bought (not rented, for "XX"), reads as absent; a rent end that is not a number reads as no rent; a rent
// end more than one rent's length ahead (the clock was set back) is cut to one rent from now.
class WeaponSelection final : public engine::Behaviour {
public:
    // 100-nanosecond ticks, the unit of a stored rent end.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The local time now as ticks since 00:00 of 1 January of year 1.
    using Clock = std::function<Ticks()>;

    static constexpr int RentDurationMinutes = 30;
    static constexpr const char* kRentPlacement = "rewardedVideo";

    engine::AssetRef<torvex::Money> Money;
    engine::Handle<engine::Transform> PreviewModelParent;
    engine::Handle<engine::ui::RectTransform> PreviewPanel;
    engine::Handle<engine::GameObject> PurchaseButton;
    engine::Handle<engine::GameObject> EquipButton;
    engine::Handle<engine::GameObject> RentButton;
    engine::Handle<engine::ui::Text> WeaponNameText;
    engine::Handle<engine::ui::Text> StatusText;
    engine::Handle<engine::ui::Text> MoneyText;
    engine::Handle<engine::ui::Slider> RangeSlider;
    engine::Handle<engine::ui::Slider> AccuracySlider;
    engine::Handle<engine::ui::Slider> FireRateSlider;
    engine::Handle<engine::ui::Slider> MagazineCapacitySlider;
    engine::Handle<engine::ui::Slider> ReloadSpeedSlider;
    engine::Handle<engine::ui::Slider> DamageSlider;

    // --- the record ---
    static bool IsWeaponPurchased(WeaponId id);
    static bool IsWeaponRented(WeaponId id, Ticks& remainingTime);
    static bool IsWeaponRented(WeaponId id);
    static std::optional<WeaponId> GetEquippedWeapon(WeaponSlot slot);
    static bool IsWeaponEquipped(const WeaponParams& weapon);
    static void EquipWeapon(const WeaponParams& weapon);
    static void EnsureWeapons();
    // The match loadout: the equipped weapon of Primary, Secondary, Sniper and Melee when there is one,
    // then always the knife, last.
    static std::vector<WeaponId> GetEquippedWeapons();

    // The local clock of the current client; tests set their own. Null restores the phone's clock.
    static void SetClock(Clock clock);
    static Ticks Now();
    // "mm:ss" of a remaining time: its minutes and seconds components, fractions cut off.
    static std::string FormatRemaining(Ticks remaining);

    // --- the screen ---
    void SelectPrimary() { SelectSlot(WeaponSlot::Primary); }
    void SelectSecondary() { SelectSlot(WeaponSlot::Secondary); }
    void SelectSniper() { SelectSlot(WeaponSlot::Sniper); }
    void SelectSlot(WeaponSlot slot);
    void Next();
    void Prev();
    void Purchase();
    void Equip();
    void PlayRentWeaponAd();
    void UpdateWeapon();
    void UpdateDynamicInfo();
    bool CanPurchaseSelected() const;
    bool CanEquipSelected() const;
    bool CanRentSelectedWeapon() const;
    void RentSelectedWeapon(int minutes);
    void OnVideoAdFinished(engine::ads::ShowResult result);

    // The selected weapon, or null before a tab was chosen.
    const WeaponParams* SelectedWeapon() const;
    engine::GameObject* PreviewModel() const { return m_PreviewModel.get(); }
    bool AdPlaying() const { return m_AdPlaying; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Routine SelectPrimaryNextFrame();
    engine::Routine BlinkMoney();
    void BuildPreview(const WeaponParams& weapon);
    void DestroyPreview();
    void RentWeapon(const WeaponParams& weapon, int minutes);
    static void Show(const engine::Handle<engine::GameObject>& button, bool shown);

    bool m_AdPlaying = false;
    float m_NextUpdateTime = 0.f;
    engine::Vector3 m_Center;
    engine::Handle<engine::GameObject> m_PreviewModel;
    std::array<engine::Vector3, 4> m_Corners{};
    int m_Idx = 0;
    WeaponId m_RentWeapon = WeaponId::CQ16;   // on show when the rent advert began
    std::optional<std::vector<engine::AssetRef<WeaponParams>>> m_WeaponsInCurrentSlot;

    static inline engine::PerClient<Clock> sClock;
};

}  // namespace torvex
