#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/character/weapons/WeaponId.h"
#include "game/hud/UIView.h"
#include "game/hud/WeaponLoadout.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace torvex {

class Money;
class WeaponLoadoutManager;

// The view before each life: four extras for the coming life (kevlar, grenades, radar, speed) paid from
// the wallet, a line per weapon, the loadouts paged with a slide, and the spawn button. The respawn
// cycle opens it, waits for the spawn request, hides it and then reads what was bought; what was bought
// holds for exactly one life, since every opening starts the coming life with nothing bought.
//
// A weapon bought in a line joins the coming life (in hand first); a weapon the life holds anyway reads
// "OWNED" and cannot be bought. Whatever was paid for a life that never comes (the view hidden without a
// spawn request: the match ended, the player left) is paid back.
class SpawnView final : public UIView {
public:
    // Editor values, set by the scene builder.
    int _KevlarPrice = 0;
    int _GrenadesPrice = 0;
    int _SpeedPrice = 0;
    int _radarPrice = 0;
    engine::Handle<engine::ui::Button> rebuyButton;
    engine::Handle<engine::ui::Button> _respawnButton;
    engine::Handle<engine::ui::RectTransform> _descriptionPanel;
    engine::Handle<engine::ui::Text> _loadoutNameText;
    engine::AssetRef<Money> _money;
    engine::Handle<engine::ui::Button> _nextButton;
    engine::Handle<engine::ui::Button> _prevButton;
    engine::Handle<engine::ui::Text> _myMoneyText;
    // Built by engine::ui::Prototype; its parent holds the lines. Each line: its name as the first text,
    // a child "_Icon" image and a buy button whose first text is the price.
    engine::Handle<engine::GameObject> weaponLineTemplate;
    // Each has an image, a text child (the label template, "#0" marking the price) and a child
    // "NotEnoughCoins".
    engine::Handle<engine::ui::Button> _grenadesButton;
    engine::Handle<engine::ui::Button> _kevlarButton;
    engine::Handle<engine::ui::Button> _radarButton;
    engine::Handle<engine::ui::Button> _speedButton;

    static constexpr float kPageOffset = 2000.f;        // how far the loadout panel slides out
    static constexpr float kSlideSpeedFactor = 5.f;     // units per second per unit of that distance
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr const char* kNotEnoughCoins = "NotEnoughCoins";
    static constexpr const char* kIconChild = "_Icon";
    static constexpr const char* kPriceMark = "#0";

    // True while a spawn view is enabled (unlike UIView::IsShowing, one flag for every spawn view).
    static bool IsShowing() { return *sIsShowing; }

    bool RespawnRequested() const { return mRespawnRequested; }
    bool KevlarBought() const { return mKevlarBought; }
    bool GrenadesBought() const { return mGrenadesBought; }
    bool RadarBought() const { return mRadarBought; }
    bool SpeedBought() const { return mSpeedBought; }
    // The weapons the coming life starts with: those bought in the lines, in the order bought, then the
    // armoury's equipped set in slot order, which ends with the knife.
    std::vector<WeaponId> BoughtWeapons() const;
    // The loadout on show: the manager's current one, none when "Classes" holds none.
    engine::AssetRef<WeaponLoadout> CurrentLoadout() const;
    int SelectedIndex() const { return mSelectedIdx; }
    bool Animating() const { return mAnimating; }

    // "FREE" for a price of 0, bought or not; else "PURCHASED" when bought; else the price in coins.
    static std::string PriceToText(int price, bool bought);

    // Pointer-down handlers, each given the pressed button's object.
    void OnSpawnClicked(engine::GameObject& source);
    void OnNextClicked(engine::GameObject& source);
    void OnPrevClicked(engine::GameObject& source);
    void TryBuyGrenades(engine::GameObject& source);
    void TryBuyKevlar(engine::GameObject& source);
    void TryBuyRadar(engine::GameObject& source);
    void TryBuySpeed(engine::GameObject& source);
    void Rebuy(engine::GameObject& source);
    void OnBuyButtonClicked(engine::GameObject& source);

    // A purchase through a weapon line: false when the wallet cannot pay it, it is bought already, the
    // life holds it anyway or no weapon definition has that identifier.
    bool TryBuyWeapon(WeaponId id);
    // Whether an extra or weapon bought for the previous life can be bought again now.
    bool CanRebuyPrevious() const;
    // Pays back what was bought for the coming life and unbuys it, for a life that will not start. The
    // view does it itself when it is hidden without a spawn request.
    void RefundComingLife();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Extra {
        int SpawnView::*price;
        bool SpawnView::*bought;
        engine::Handle<engine::ui::Button> SpawnView::*button;
        std::string SpawnView::*label;
    };
    static const Extra kExtras[4];   // in the order kevlar, radar, speed, grenades

    void TryBuyExtra(bool& bought, int price);
    // Pays a price above 0 (with the blink); a price of 0 or less takes nothing. False when refused.
    bool Spend(int price);
    bool CanSpend(int price) const;
    bool LifeHoldsAnyway(WeaponId id) const;

    void BindButtons();
    void UnbindButtons();
    void ReadLabelTemplates();
    void UpdateUI();
    void UpdateBuyButtons();
    void UpdateMoney();
    void BuildWeaponLines();
    void ClearWeaponLines();
    void Page(int step);
    void SetPanelX(float x);

    engine::Routine AnimCoroutine(float targetX, int step);
    engine::Routine BlinkMoney();

    bool mKevlarBought = false;
    bool mGrenadesBought = false;
    bool mRadarBought = false;
    bool mSpeedBought = false;
    bool mWasKevlarBought = false;
    bool mWasGrenadesBought = false;
    bool mWasRadarBought = false;
    bool mWasSpeedBought = false;
    bool mRespawnRequested = false;
    bool mButtonsDirty = false;
    bool mMoneyDirty = false;
    bool mUIDirty = false;
    bool mAnimating = false;
    bool mBound = false;
    bool mLabelsRead = false;
    int mSelectedIdx = 0;
    float mInitialX = 0.f;
    engine::Color mInitialMoneyColor = engine::Color::white;
    std::int64_t mSpentForComingLife = 0;   // what a life that never comes gets back
    std::string kevlarText, radarText, speedText, grenadesText;

    engine::Handle<WeaponLoadoutManager> mLoadoutManager;
    std::vector<engine::AssetRef<WeaponLoadout>> mLoadouts;
    std::vector<engine::Handle<engine::GameObject>> mObjectsToDelete;
    std::map<int, WeaponId> mBuyButtons;   // by the line button object's instance id
    std::vector<WeaponId> mBoughtWeapons;
    std::vector<WeaponId> mPreviousWeapons;

    static inline engine::PerClient<bool> sIsShowing{false};
};

}  // namespace torvex
