/*
 * Runs the screen on which a player pages through loadouts, buys weapons and extras for the coming
 * life and asks to spawn. OnEnable turns the last purchases into the set that Rebuy offers and
 * starts an empty one. Purchases go through Spend, which adds up the coins laid out, and mostly
 * just set dirty flags that LateUpdate turns into redraws. OnDisable pays the coins back unless a
 * spawn was requested, so mRespawnRequested decides whether the purchases stand.
 */
#include "game/hud/SpawnView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "game/foundation/ButtonExtensions.h"
#include "game/foundation/MyDebug.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/hud/WeaponLoadoutManager.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Wait;
using engine::ui::Button;
using engine::ui::Text;

namespace {

const Color kBoughtColor(0.f, 1.f, 0.f, 1.f);
const Color kAffordableColor(1.f, 1.f, 1.f, 1.f);
const Color kUnaffordableColor(1.f, 0.f, 0.f, 1.f);

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty: it would be found at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, const std::string& mark, const std::string& with) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
    return text;
}

// The extra's label: its button's first text, which the builder makes before the "NotEnoughCoins" child.
Text* LabelOf(Button& button) { return button.GetComponentInChildren<Text>(true); }

GameObject* ChildNamed(GameObject& parent, const char* name) {
    engine::Transform* child = parent.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// Pointers to members let the label and button loops treat the four extras alike. CanRebuyPrevious
// pairs its own array with this table by position, so the order here must match the order there.
const SpawnView::Extra SpawnView::kExtras[4] = {
    {&SpawnView::_KevlarPrice, &SpawnView::mKevlarBought, &SpawnView::_kevlarButton, &SpawnView::kevlarText},
    {&SpawnView::_radarPrice, &SpawnView::mRadarBought, &SpawnView::_radarButton, &SpawnView::radarText},
    {&SpawnView::_SpeedPrice, &SpawnView::mSpeedBought, &SpawnView::_speedButton, &SpawnView::speedText},
    {&SpawnView::_GrenadesPrice, &SpawnView::mGrenadesBought, &SpawnView::_grenadesButton, &SpawnView::grenadesText},
};

// A price of 0 wins over the bought state: (0, true) gives "FREE", (300, true) "PURCHASED" and
// (300, false) "300 coins".
std::string SpawnView::PriceToText(int price, bool bought) {
    if (price == 0) return "FREE";
    if (bought) return "PURCHASED";
    return std::to_string(price) + " coins";
}

// The weapons bought come first, then the equipped ones not among them: bought A with A and B
// equipped gives A, B.
std::vector<WeaponId> SpawnView::BoughtWeapons() const {
    std::vector<WeaponId> weapons = mBoughtWeapons;
    for (WeaponId id : WeaponSelection::GetEquippedWeapons())
        if (std::find(weapons.begin(), weapons.end(), id) == weapons.end()) weapons.push_back(id);
    return weapons;
}

engine::AssetRef<WeaponLoadout> SpawnView::CurrentLoadout() const {
    const WeaponLoadoutManager* manager = mLoadoutManager.get();
    return manager ? manager->CurrentLoadout() : nullptr;
}

// ---- lifecycle ------------------------------------------------------------------------------------------

void SpawnView::Awake() {
    UIView::Awake();
    // The resting position and colour are read once, before any slide or blink can change them;
    // OnEnable and the routines return to these values.
    if (auto* panel = _descriptionPanel.get()) mInitialX = panel->anchoredPosition().x;
    if (auto* text = _myMoneyText.get()) mInitialMoneyColor = text->color;
}

void SpawnView::OnEnable() {
    *sIsShowing = true;
    if (!mLoadoutManager) mLoadoutManager = FindObjectOfType<WeaponLoadoutManager>();
    // The screen may have been hidden in the middle of a slide or a blink, so position and colour
    // are put back.
    SetPanelX(mInitialX);
    // With the flag set, the request stands from the start without a click, and hiding the screen
    // refunds nothing.
    mRespawnRequested = MyDebug::IsAI;
    if (auto* text = _myMoneyText.get()) text->color = mInitialMoneyColor;
    BindButtons();
    ReadLabelTemplates();

    WeaponLoadoutManager* manager = mLoadoutManager.get();
    mLoadouts = manager ? manager->Loadouts() : std::vector<engine::AssetRef<WeaponLoadout>>{};
    // The list is the manager's and does not change, so the index only leaves it when there is none.
    if (mSelectedIdx >= static_cast<int>(mLoadouts.size())) mSelectedIdx = 0;
    if (manager && !mLoadouts.empty()) manager->SetCurrentLoadout(mLoadouts[static_cast<std::size_t>(mSelectedIdx)]);

    // Copied before the clear below, as the bought flags are before their reset. After a refund
    // these are already empty, so only purchases that were kept can be bought again.
    mPreviousWeapons = mBoughtWeapons;
    mBoughtWeapons.clear();
    mUIDirty = true;
    mWasKevlarBought = mKevlarBought;
    mWasGrenadesBought = mGrenadesBought;
    mWasRadarBought = mRadarBought;
    mWasSpeedBought = mSpeedBought;
    mKevlarBought = mGrenadesBought = mRadarBought = mSpeedBought = false;
    // Coins spent for the life that has passed are no longer refundable.
    mSpentForComingLife = 0;
    mAnimating = false;
}

// With a request made, the purchases stay in the flags and in mBoughtWeapons until the next
// OnEnable, so BoughtWeapons still reports them after the screen is hidden.
void SpawnView::OnDisable() {
    *sIsShowing = false;
    UnbindButtons();
    // Hidden without a spawn request, the coming life never starts.
    if (!mRespawnRequested) RefundComingLife();
}

// Redrawing here rather than in the click handlers merges several purchases of one frame into one
// rebuild. It also keeps a weapon button from being removed while its own press is still being
// handled.
void SpawnView::LateUpdate() {
    if (mUIDirty) {
        UpdateUI();
        mUIDirty = false;
    }
    if (mButtonsDirty) {
        UpdateBuyButtons();
        mButtonsDirty = false;
    }
    if (mMoneyDirty) {
        UpdateMoney();
        mMoneyDirty = false;
    }
}

void SpawnView::BindButtons() {
    // The flag pairs each binding with one unbinding, so a press does not reach a handler twice.
    if (mBound) return;
    mBound = true;
    if (auto* b = _respawnButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::OnSpawnClicked>(*b, this);
    if (auto* b = _nextButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::OnNextClicked>(*b, this);
    if (auto* b = _prevButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::OnPrevClicked>(*b, this);
    if (auto* b = _grenadesButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::TryBuyGrenades>(*b, this);
    if (auto* b = _kevlarButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::TryBuyKevlar>(*b, this);
    if (auto* b = _radarButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::TryBuyRadar>(*b, this);
    if (auto* b = _speedButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::TryBuySpeed>(*b, this);
    if (auto* b = rebuyButton.get()) ButtonExtensions::AddPointerDownListener<&SpawnView::Rebuy>(*b, this);
}

void SpawnView::UnbindButtons() {
    if (!mBound) return;
    mBound = false;
    if (auto* b = rebuyButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::Rebuy>(*b, this);
    if (auto* b = _respawnButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::OnSpawnClicked>(*b, this);
    if (auto* b = _nextButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::OnNextClicked>(*b, this);
    if (auto* b = _prevButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::OnPrevClicked>(*b, this);
    if (auto* b = _grenadesButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::TryBuyGrenades>(*b, this);
    if (auto* b = _kevlarButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::TryBuyKevlar>(*b, this);
    if (auto* b = _radarButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::TryBuyRadar>(*b, this);
    if (auto* b = _speedButton.get()) ButtonExtensions::RemovePointerDownListener<&SpawnView::TryBuySpeed>(*b, this);
}

void SpawnView::ReadLabelTemplates() {
    // Read only once: UpdateBuyButtons overwrites the labels with finished text, and a second
    // reading would find no price mark left to replace.
    if (mLabelsRead) return;
    mLabelsRead = true;
    for (const Extra& extra : kExtras) {
        Button* button = (this->*extra.button).get();
        Text* label = button ? LabelOf(*button) : nullptr;
        if (label) this->*extra.label = label->text;
    }
}

// ---- buying ---------------------------------------------------------------------------------------------

bool SpawnView::CanSpend(int price) const { return _money && _money->CanSpend(price); }

// Takes the coins and records them for a refund. A price of 0 or less succeeds without touching
// the wallet, the refund sum or the money text.
bool SpawnView::Spend(int price) {
    if (price <= 0) return true;
    if (!_money || !_money->Spend(price)) return false;
    // Added only after the wallet accepted the payment, so a refused purchase cannot raise the
    // refund.
    mSpentForComingLife += price;
    StartRoutine(BlinkMoney());
    mMoneyDirty = true;
    return true;
}

// The bought flag is tested before paying, so a second press before the redraw costs nothing. A
// free extra still needs a wallet, since CanSpend is false without one.
void SpawnView::TryBuyExtra(bool& bought, int price) {
    if (!CanSpend(price) || bought) return;
    if (!Spend(price)) return;
    bought = true;
    mButtonsDirty = true;
}

void SpawnView::TryBuyGrenades(GameObject& /*source*/) { TryBuyExtra(mGrenadesBought, _GrenadesPrice); }
void SpawnView::TryBuyKevlar(GameObject& /*source*/) { TryBuyExtra(mKevlarBought, _KevlarPrice); }
void SpawnView::TryBuyRadar(GameObject& /*source*/) { TryBuyExtra(mRadarBought, _radarPrice); }
void SpawnView::TryBuySpeed(GameObject& /*source*/) { TryBuyExtra(mSpeedBought, _SpeedPrice); }

// Equipped weapons count as held without a purchase; TryBuyWeapon uses this to refuse them.
bool SpawnView::LifeHoldsAnyway(WeaponId id) const {
    const auto equipped = WeaponSelection::GetEquippedWeapons();
    return std::find(equipped.begin(), equipped.end(), id) != equipped.end();
}

void SpawnView::OnBuyButtonClicked(GameObject& source) {
    // Only a button of the current lines buys; any other object is looked up and ignored.
    const auto line = mBuyButtons.find(source.GetInstanceID());
    if (line == mBuyButtons.end()) return;
    // A line drawn as owned or too dear has a disabled button, and a press on it buys nothing.
    const Button* button = source.GetComponent<Button>();
    if (button && !button->interactable()) return;
    TryBuyWeapon(line->second);
}

// All refusals come before Spend: an unknown id, too few coins, a weapon already bought or one
// held anyway returns false with the wallet unchanged.
bool SpawnView::TryBuyWeapon(WeaponId id) {
    const auto definition = WeaponParams::Find(id);
    if (!definition || !CanSpend(definition->Price)) return false;
    if (std::find(mBoughtWeapons.begin(), mBoughtWeapons.end(), id) != mBoughtWeapons.end()) return false;
    // Coins only for a weapon the life would not have had.
    if (LifeHoldsAnyway(id)) return false;
    if (!Spend(definition->Price)) return false;
    mBoughtWeapons.push_back(id);
    // The whole list is rebuilt, because this weapon turns to owned and the coins left may no
    // longer reach for others.
    mUIDirty = true;
    if (std::find(mPreviousWeapons.begin(), mPreviousWeapons.end(), id) == mPreviousWeapons.end())
        mPreviousWeapons.push_back(id);
    return true;
}

// Each item passes through its usual checks, so what is already bought or too dear is skipped and
// the rest goes on. The order decides who gets scarce coins: with 500 coins, speed and radar at
// 300 each and grenades at 200, speed and grenades are bought and radar is not.
void SpawnView::Rebuy(GameObject& source) {
    if (mWasSpeedBought) TryBuySpeed(source);
    if (mWasRadarBought) TryBuyRadar(source);
    if (mWasGrenadesBought) TryBuyGrenades(source);
    if (mWasKevlarBought) TryBuyKevlar(source);
    const std::vector<WeaponId> previous = mPreviousWeapons;   // buying adds to it
    for (WeaponId id : previous) TryBuyWeapon(id);
    if (auto* b = rebuyButton.get()) b->gameObject().SetActive(false);
}

// True as soon as one earlier item could be bought by itself; prices are not added up. With 400
// coins and two earlier items at 300 each, the answer is true although only one can be had.
bool SpawnView::CanRebuyPrevious() const {
    // Same order as kExtras: the loop pairs the two by index.
    const bool was[4] = {mWasKevlarBought, mWasRadarBought, mWasSpeedBought, mWasGrenadesBought};
    for (std::size_t i = 0; i < std::size(kExtras); ++i)
        if (was[i] && !(this->*kExtras[i].bought) && CanSpend(this->*kExtras[i].price)) return true;
    for (WeaponId id : mPreviousWeapons) {
        const auto definition = WeaponParams::Find(id);
        if (definition && CanSpend(definition->Price) && !LifeHoldsAnyway(id) &&
            std::find(mBoughtWeapons.begin(), mBoughtWeapons.end(), id) == mBoughtWeapons.end())
            return true;
    }
    return false;
}

void SpawnView::RefundComingLife() {
    if (mSpentForComingLife > 0 && _money) {
        // Compared in 64 bits and capped at the largest int32, so the cast cannot wrap into a
        // negative amount. Purchases of 300 and 200 come back as one Add of 500.
        _money->Add(static_cast<std::int32_t>(std::min<std::int64_t>(mSpentForComingLife, std::numeric_limits<std::int32_t>::max())));
        _money->Save();
    }
    // Reset together with the purchases, so a second call pays nothing and no refunded item stays
    // bought.
    mSpentForComingLife = 0;
    mKevlarBought = mGrenadesBought = mRadarBought = mSpeedBought = false;
    mBoughtWeapons.clear();
}

// ---- showing --------------------------------------------------------------------------------------------

void SpawnView::UpdateMoney() {
    if (auto* text = _myMoneyText.get()) text->text = std::to_string(_money ? _money->Value() : 0) + " coins";
}

void SpawnView::UpdateBuyButtons() {
    if (auto* b = rebuyButton.get()) b->gameObject().SetActive(false);
    for (const Extra& extra : kExtras) {
        Button* button = (this->*extra.button).get();
        if (!button) continue;
        const int price = this->*extra.price;
        const bool bought = this->*extra.bought;
        // Filled from the saved template, not from the text on show, so the mark is there on each
        // redraw: the same place reads "300 coins" first and "PURCHASED" later.
        if (Text* label = LabelOf(*button)) label->text = ReplaceAll(this->*extra.label, kPriceMark, PriceToText(price, bought));
    }
    for (const Extra& extra : kExtras) {
        Button* button = (this->*extra.button).get();
        if (!button) continue;
        const bool bought = this->*extra.bought;
        // Bought takes precedence over affordable below: an extra that used up the last coins
        // turns green, not red, and shows no warning. The warning is for extras neither bought nor
        // within reach.
        const bool affordable = CanSpend(this->*extra.price);
        if (auto* image = button->GetComponent<engine::ui::Image>())
            image->color = bought ? kBoughtColor : affordable ? kAffordableColor : kUnaffordableColor;
        button->SetInteractable(affordable && !bought);
        if (GameObject* warning = ChildNamed(button->gameObject(), kNotEnoughCoins)) warning->SetActive(!affordable && !bought);
    }
}

// Redraws everything, money and extras included. LateUpdate calls it for mUIDirty, and Page calls
// it directly so that the new loadout's name is in place before the panel slides back.
void SpawnView::UpdateUI() {
    if (auto* b = _respawnButton.get()) b->gameObject().SetActive(true);
    if (auto* text = _loadoutNameText.get()) {
        const auto loadout = CurrentLoadout();
        text->text = loadout ? loadout->Name() : "";
    }
    UpdateMoney();
    UpdateBuyButtons();
    BuildWeaponLines();
    // OnSpawnClicked turned this button off for the last life; the first redraw after OnEnable
    // makes it usable again.
    if (auto* b = _respawnButton.get()) b->SetInteractable(true);
}

void SpawnView::ClearWeaponLines() {
    for (const auto& line : mObjectsToDelete)
        if (GameObject* go = line.get()) {
            go->SetActive(false);   // out of the layout at once; destroyed at the frame's end
            Destroy(go);
        }
    mObjectsToDelete.clear();
    // Dropped with the lines, so a press from a removed button finds no weapon and is ignored.
    mBuyButtons.clear();
}

// Makes one clone of the template per weapon definition, replacing the previous lines. Without a
// template the list stays empty.
void SpawnView::BuildWeaponLines() {
    ClearWeaponLines();
    GameObject* lineTemplate = weaponLineTemplate.get();
    if (!lineTemplate) return;
    lineTemplate->SetActive(false);
    const auto equipped = WeaponSelection::GetEquippedWeapons();
    for (const auto& definition : WeaponParams::GetAll()) {
        const WeaponId id = definition->weaponId;
        const bool affordable = CanSpend(definition->Price);
        const bool bought = std::find(mBoughtWeapons.begin(), mBoughtWeapons.end(), id) != mBoughtWeapons.end();
        const bool owned = bought || std::find(equipped.begin(), equipped.end(), id) != equipped.end();
        GameObject& line = engine::ui::Prototype::Clone(*lineTemplate, lineTemplate->transform().parent());
        // The first text found in the line takes the name, so in the template the name has to come
        // before the button's price text.
        if (Text* name = line.GetComponentInChildren<Text>(true)) name->text = WeaponSpecs::Get(id).Name();
        if (GameObject* icon = ChildNamed(line, kIconChild))
            if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = definition->icon;
        if (Button* button = line.GetComponentInChildren<Button>(true)) {
            if (Text* price = button->GetComponentInChildren<Text>(true))
                price->text = owned ? "OWNED" : PriceToText(definition->Price, false);
            if (auto* image = button->GetComponent<engine::ui::Image>())
                image->color = owned ? button->colors.highlightedColor
                               : affordable ? button->colors.normalColor
                                            : kUnaffordableColor;
            // Removed first, so the button ends up with one listener whatever the clone brought
            // along.
            ButtonExtensions::RemovePointerDownListener<&SpawnView::OnBuyButtonClicked>(*button, this);
            ButtonExtensions::AddPointerDownListener<&SpawnView::OnBuyButtonClicked>(*button, this);
            button->SetInteractable(affordable && !owned);
            // Keyed by the button's own object, not the line's, because that is the source
            // OnBuyButtonClicked looks up.
            mBuyButtons.emplace(button->gameObject().GetInstanceID(), id);
        }
        line.SetActive(true);
        mObjectsToDelete.emplace_back(line);
    }
}

// ---- paging and spawning --------------------------------------------------------------------------------

void SpawnView::OnSpawnClicked(GameObject& /*source*/) {
    // Only records the wish to spawn, which also makes the purchases final when the screen is
    // hidden. It is ignored while a page is turning.
    if (mAnimating) return;
    if (auto* b = _respawnButton.get()) b->SetInteractable(false);
    mRespawnRequested = true;
}

void SpawnView::OnNextClicked(GameObject& /*source*/) {
    // One slide at a time: two routines would pull the same panel towards different places.
    if (mAnimating || mLoadouts.empty()) return;
    StartRoutine(AnimCoroutine(mInitialX - kPageOffset, +1));
}

void SpawnView::OnPrevClicked(GameObject& /*source*/) {
    if (mAnimating || mLoadouts.empty()) return;
    StartRoutine(AnimCoroutine(mInitialX + kPageOffset, -1));
}

void SpawnView::Page(int step) {
    const int count = static_cast<int>(mLoadouts.size());
    if (count == 0) return;
    // The remainder keeps the sign of the left side, so count is added before the second one. With
    // 3 loadouts, going back from 0 gives -1, then 2; going on from 2 gives 0.
    mSelectedIdx = ((mSelectedIdx + step) % count + count) % count;
    if (WeaponLoadoutManager* manager = mLoadoutManager.get())
        manager->SetCurrentLoadout(mLoadouts[static_cast<std::size_t>(mSelectedIdx)]);
    UpdateUI();
}

void SpawnView::SetPanelX(float x) {
    auto* panel = _descriptionPanel.get();
    if (!panel) return;
    engine::Vector2 at = panel->anchoredPosition();
    at.x = x;
    panel->SetAnchoredPosition(at);
}

// Slides the panel out, switches the loadout while it is away and slides it in from the other
// side. With a rest position of 0 and a target of -800 it runs from 0 to -800, jumps to 800 and
// returns to 0.
engine::Routine SpawnView::AnimCoroutine(float targetX, int step) {
    mAnimating = true;
    const float speed = std::fabs(targetX - mInitialX) * kSlideSpeedFactor;
    // Without a panel the first loop is skipped and the page turns at once.
    float x = _descriptionPanel ? _descriptionPanel->anchoredPosition().x : targetX;
    while (std::fabs(x - targetX) > 0.01f) {
        x = engine::Mathf::MoveTowards(x, targetX, speed * engine::Time::deltaTime());
        SetPanelX(x);
        co_await Wait::Frame();
    }
    Page(step);
    // The panel comes back from the negated target, which mirrors the slide only about 0.
    x = -targetX;
    SetPanelX(x);
    while (std::fabs(x - mInitialX) > 0.01f) {
        x = engine::Mathf::MoveTowards(x, mInitialX, speed * engine::Time::deltaTime());
        SetPanelX(x);
        co_await Wait::Frame();
    }
    // Until here the next, previous and spawn buttons are ignored; buying stays possible.
    mAnimating = false;
}

engine::Routine SpawnView::BlinkMoney() {
    if (auto* text = _myMoneyText.get()) text->color = Color(1.f, 0.f, 0.f, 1.f);
    co_await Wait::Seconds(kBlinkSeconds);
    // Restores the colour read in Awake, not the one found when the blink began: a second purchase
    // during a blink would find red and leave the text red.
    if (auto* text = _myMoneyText.get()) text->color = mInitialMoneyColor;
}

}  // namespace torvex
