/*
 * Keeps the player's weapon record in the preferences store and drives the screen that changes it.
 * The static half builds store keys from ids and slots, checks what it reads back and decides
 * which weapon counts as bought, rented or equipped. The screen half holds the weapons of one slot
 * and an index into them; changing either runs UpdateWeapon for the sliders and model, then
 * UpdateDynamicInfo for the coins, status and buttons. Purchases and finished adverts write the
 * record first and refresh the screen afterwards.
 */
#include "game/frontend/WeaponSelection.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/TPWeaponConfig.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/character/weapons/WeaponSpecs.h"
#include "game/foundation/LayerUtils.h"
#include "game/frontend/Money.h"

namespace torvex {

using engine::PlayerPrefs;
using engine::Vector3;

namespace {

constexpr const char* kMuzzle = "Muzzle";
constexpr const char* kPreviewCamera = "3DCamera";
constexpr const char* kPreviewLayer = "UI";
constexpr float kTurnDegreesPerSecond = 90.f;
constexpr float kBlinkSeconds = 0.5f;
const engine::Color kNotAffordable(1.f, 0.f, 0.f, 1.f);
const engine::Color kBlink(0.5f, 0.5f, 0.5f, 1.f);

// Ticks from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::string Key(const char* prefix, int number) { return prefix + std::to_string(number); }
// The key holds the enum's number, so renumbering WeaponId would attach stored purchases to other
// weapons; the slot keys depend on WeaponSlot in the same way.
std::string PurchasedKey(WeaponId id) { return Key("pw", static_cast<int>(id)); }
std::string RentKey(WeaponId id) { return Key("rw", static_cast<int>(id)); }
std::string EquippedKey(WeaponSlot slot) { return Key("ew", static_cast<int>(slot)); }
std::string RentedEquippedKey(WeaponSlot slot) { return Key("XX", static_cast<int>(slot)); }

WeaponSelection::Ticks PhoneClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<WeaponSelection::Ticks>(now.time_since_epoch());
    // UTC time since 1970, plus the zone's offset in force now (3600 seconds for one hour east),
    // plus the ticks before 1970.
    return sinceEpoch + std::chrono::seconds(local.tm_gmtoff) + WeaponSelection::Ticks(kUnixEpochTicks);
}

// The stored weapon of a slot entry, when it names a weapon whose definition belongs to that slot.
std::optional<WeaponId> StoredWeaponOfSlot(const std::string& key, WeaponSlot slot) {
    const int stored = PlayerPrefs::GetInt(key, -1);
    // The number is checked before the cast, so only values that name a weapon become a WeaponId.
    if (stored == -1 || !IsWeaponId(stored)) return std::nullopt;
    const auto id = static_cast<WeaponId>(stored);
    const auto definition = WeaponParams::Find(id);
    if (!definition || definition->Slot != slot) return std::nullopt;
    return id;
}

}  // namespace

// --- the record ---

void WeaponSelection::SetClock(Clock clock) { *sClock = std::move(clock); }

WeaponSelection::Ticks WeaponSelection::Now() { return *sClock ? (*sClock)() : PhoneClock(); }

// Shows the minutes within the hour, which is enough for rents capped at RentDurationMinutes:
// 1799.9 seconds give "29:59".
std::string WeaponSelection::FormatRemaining(Ticks remaining) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

bool WeaponSelection::IsWeaponPurchased(WeaponId id) { return PlayerPrefs::GetInt(PurchasedKey(id), 0) == 1; }

// Sets remainingTime on both outcomes; it is zero or negative once the rent is over. A weapon
// without an entry reads as end 0, far in the past. The call can also write to the store, when it
// shortens an end that lies too far ahead.
bool WeaponSelection::IsWeaponRented(WeaponId id, Ticks& remainingTime) {
    const std::string key = RentKey(id);
    const std::string text = PlayerPrefs::GetString(key, "0");
    std::int64_t end = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), end);
    // Not a number, or before year 1: never rented.
    if (error != std::errc() || rest != text.data() + text.size() || end < 0) end = 0;
    const Ticks now = Now();
    remainingTime = Ticks(end) - now;
    // A rent never runs longer than one rent from now; a later end means the clock was set back, and the
    // end is moved so that the rent still ends within one rent's length.
    const Ticks longest = std::chrono::minutes(RentDurationMinutes);
    // A stored end 90 minutes ahead becomes 30 minutes from now. The new end is written back
    // because otherwise each later read would again find it too far ahead and answer a full 30
    // minutes, and the rent would not run down.
    if (remainingTime > longest) {
        remainingTime = longest;
        PlayerPrefs::SetString(key, std::to_string((now + longest).count()));
        PlayerPrefs::Save();
    }
    return remainingTime > Ticks::zero();
}

bool WeaponSelection::IsWeaponRented(WeaponId id) {
    Ticks remaining{};
    return IsWeaponRented(id, remaining);
}

// The rented entry is asked first. When its rent is over, the bought weapon applies again without
// any write, because equipping a rented weapon leaves the slot's bought entry as it was.
std::optional<WeaponId> WeaponSelection::GetEquippedWeapon(WeaponSlot slot) {
    if (const auto rented = StoredWeaponOfSlot(RentedEquippedKey(slot), slot); rented && IsWeaponRented(*rented))
        return rented;
    if (const auto bought = StoredWeaponOfSlot(EquippedKey(slot), slot); bought && IsWeaponPurchased(*bought))
        return bought;
    return std::nullopt;
}

bool WeaponSelection::IsWeaponEquipped(const WeaponParams& weapon) {
    const auto equipped = GetEquippedWeapon(weapon.Slot);
    return equipped && *equipped == weapon.weaponId;
}

// A weapon that is neither rented nor bought changes nothing.
void WeaponSelection::EquipWeapon(const WeaponParams& weapon) {
    const int id = static_cast<int>(weapon.weaponId);
    if (IsWeaponRented(weapon.weaponId)) {
        PlayerPrefs::SetInt(RentedEquippedKey(weapon.Slot), id);
        PlayerPrefs::Save();
    } else if (IsWeaponPurchased(weapon.weaponId)) {
        // The slot's rented entry must go, or a rent still running there would keep winning over
        // the weapon being equipped.
        PlayerPrefs::DeleteKey(RentedEquippedKey(weapon.Slot));
        PlayerPrefs::SetInt(EquippedKey(weapon.Slot), id);
        PlayerPrefs::Save();
    }
}

// A primary slot with a usable weapon, rented or bought, is left alone. Otherwise the rifle is
// marked as bought and then equipped; GetEquippedWeapon would ignore the slot entry without that
// mark. If only the first flush gets through, the next call finds the slot still empty and repeats
// both steps.
void WeaponSelection::EnsureWeapons() {
    if (GetEquippedWeapon(WeaponSlot::Primary)) return;
    PlayerPrefs::SetInt(PurchasedKey(WeaponId::SCRifle), 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt(EquippedKey(WeaponSlot::Primary), static_cast<int>(WeaponId::SCRifle));
    PlayerPrefs::Save();
}

std::vector<WeaponId> WeaponSelection::GetEquippedWeapons() {
    EnsureWeapons();
    std::vector<WeaponId> loadout;
    // The order of this list is the order of the loadout. A bought primary, an empty secondary and
    // sniper slot and a knife in the melee slot give the primary followed by one knife.
    for (const WeaponSlot slot : {WeaponSlot::Primary, WeaponSlot::Secondary, WeaponSlot::Sniper, WeaponSlot::Melee}) {
        const auto equipped = GetEquippedWeapon(slot);
        // The knife comes once, last, whatever the melee slot holds.
        if (equipped && *equipped != WeaponId::Knife) loadout.push_back(*equipped);
    }
    loadout.push_back(WeaponId::Knife);
    return loadout;
}

// --- the screen ---

void WeaponSelection::Awake() { EnsureWeapons(); }

// Until the routine has waited its frame, SelectedWeapon still answers with the earlier choice, or
// null at the first enable. The preview removed by OnDisable is built again by that selection.
void WeaponSelection::OnEnable() { StartRoutine(SelectPrimaryNextFrame()); }

void WeaponSelection::OnDisable() { DestroyPreview(); }

engine::Routine WeaponSelection::SelectPrimaryNextFrame() {
    co_await engine::Wait::Frame();
    SelectSlot(WeaponSlot::Primary);
}

// Null before the first SelectSlot and for a slot without weapons, so callers test it. SelectSlot,
// Next and Prev keep the index inside the list.
const WeaponParams* WeaponSelection::SelectedWeapon() const {
    if (!m_WeaponsInCurrentSlot || m_WeaponsInCurrentSlot->empty()) return nullptr;
    return (*m_WeaponsInCurrentSlot)[static_cast<std::size_t>(m_Idx)].get();
}

void WeaponSelection::SelectSlot(WeaponSlot slot) {
    // An index kept from a longer list could lie past the end of the new one.
    m_Idx = 0;
    m_WeaponsInCurrentSlot.emplace();
    for (const auto& weapon : WeaponParams::GetAll())
        if (weapon->Slot == slot) m_WeaponsInCurrentSlot->push_back(weapon);
    UpdateWeapon();
    UpdateDynamicInfo();
}

void WeaponSelection::Next() {
    // In development builds stepping through the weapons also moves the wallet: Next takes coins,
    // with a floor of 0, and Prev adds 1000 while there are at most 29999. This happens even when
    // no weapon is selected.
    if (engine::Application::isDevelopmentBuild() && Money && Money->Value() > 0) {
        Money->Add(-1000);
        if (Money->Value() < 0) Money->ForceValue(0);
    }
    if (!SelectedWeapon()) return;
    const int count = static_cast<int>(m_WeaponsInCurrentSlot->size());
    // Wraps at the end: with three weapons, index 2 goes to 0.
    m_Idx = (m_Idx + 1) % count;
    UpdateWeapon();
    UpdateDynamicInfo();
}

void WeaponSelection::Prev() {
    if (engine::Application::isDevelopmentBuild() && Money && Money->Value() <= 29999) Money->Add(1000);
    if (!SelectedWeapon()) return;
    const int count = static_cast<int>(m_WeaponsInCurrentSlot->size());
    // Zero is handled apart because (0 - 1) % count is negative in C++ and would index before the
    // list.
    m_Idx = m_Idx == 0 ? count - 1 : m_Idx - 1;
    UpdateWeapon();
    UpdateDynamicInfo();
}

void WeaponSelection::UpdateWeapon() {
    const WeaponParams* weapon = SelectedWeapon();
    if (!weapon) return;
    const WeaponSpecs specs = WeaponSpecs::Get(weapon->weaponId);
    const std::pair<engine::Handle<engine::ui::Slider>*, float> bars[] = {
        {&AccuracySlider, specs.Accuracy01()},       {&RangeSlider, specs.Range01()},
        {&FireRateSlider, specs.FireRate01()},       {&MagazineCapacitySlider, specs.MagazineSize01()},
        {&ReloadSpeedSlider, specs.ReloadSpeed01()}, {&DamageSlider, specs.DamagePerShot01()},
    };
    for (const auto& [bar, value] : bars)
        if (engine::ui::Slider* slider = bar->get()) slider->SetValue(value);
    // The old model goes before BuildPreview runs, since that can return without making one; the
    // previous weapon's model would then stand under the new name.
    DestroyPreview();
    if (engine::ui::Text* name = WeaponNameText.get()) name->text = weapon->Name;
    BuildPreview(*weapon);
}

void WeaponSelection::DestroyPreview() {
    if (engine::GameObject* model = m_PreviewModel.get()) engine::Object::Destroy(model);
    // Emptied at once, so LateUpdate does not go on turning a model that is being destroyed, and a
    // second call does nothing.
    m_PreviewModel = {};
}

// Fits the weapon's model to the preview panel: as wide on screen as the panel, its box centred on the
// panel's centre, turning about that centre.
void WeaponSelection::BuildPreview(const WeaponParams& weapon) {
    engine::Transform* parent = PreviewModelParent.get();
    engine::ui::RectTransform* panel = PreviewPanel.get();
    const auto config = TPWeaponConfig::Find(weapon.weaponId);
    engine::GameObject* cameraObject = engine::GameObject::Find(kPreviewCamera);
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // A screen set up without a parent, panel or camera simply has no preview; only a weapon
    // without a usable model is logged.
    if (!parent || !panel || !camera) return;
    if (!config || config->model.empty() || !engine::Templates::Has(config->model)) {
        engine::Log::Error("armoury: the weapon \"" + weapon.Name + "\" has no third-person model to preview");
        return;
    }

    const Vector3 P = parent->position();
    // The screen's layout is a screen-space canvas: its world corners are screen points already.
    m_Corners = panel->GetWorldCorners();
    // Corners 0 and 3 are the ends of one edge, whose length is the panel's width; corners 0 and 2
    // are opposite, so their mean is the centre.
    const Vector3 A = m_Corners[0], B = m_Corners[3];
    const Vector3 C = (m_Corners[0] + m_Corners[2]) * 0.5f;

    engine::GameObject& model = engine::Instantiate(config->model, P, parent->rotation(), parent);
    model.transform().SetLocalPosition(Vector3::zero);
    // The rotation is set before the box is measured, because the model's width on screen depends
    // on how it is turned.
    model.transform().SetLocalRotation(engine::Quaternion::Euler(weapon.PreviewRotation));
    LayerUtils::SetLayerRecursively(model, engine::LayerMask::NameToLayer(kPreviewLayer));
    m_PreviewModel = engine::Handle<engine::GameObject>(&model);

    engine::Bounds box(Vector3::zero, Vector3::zero);
    // The muzzle is kept out of the box so that it does not affect the size or the centring; it is
    // removed at the end.
    for (const engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject().name() != kMuzzle) box.Encapsulate(renderer->bounds());

    auto flat = [](const Vector3& v) { return Vector3(v.x, v.y, 0.f); };
    // The box's left and right edges at the parent's depth, projected to the screen. Flattening
    // drops the depth, so w is a distance in screen points and comparable with the panel's width
    // W.
    const float w = Vector3::Distance(flat(camera->WorldToScreenPoint(Vector3(box.min().x, 0.f, P.z))),
                                      flat(camera->WorldToScreenPoint(Vector3(box.max().x, 0.f, P.z))));
    const float W = Vector3::Distance(flat(A), flat(B));
    const Vector3 screenCentre(static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f, 0.f);
    // Measured from the middle of the screen, so the fit relies on the camera showing the parent
    // there.
    const Vector3 T = flat(C) - screenCentre;
    // Screen points per world unit along x at the parent. Dividing by it turns a screen offset
    // into a world offset: with k at 50, a panel centre 100 points to the right gives a shift of 2
    // units.
    const float k = camera->WorldToScreenPoint(P + Vector3(1.f, 0.f, 0.f)).x - camera->WorldToScreenPoint(P).x;
    // From the box's centre to the model's pivot. Scaling works about the pivot, so this offset
    // grows with it: 0.4 units at a scale of 1.5 become 0.6.
    const Vector3 E = model.transform().position() - Vector3(box.center.x, box.center.y, P.z);
    // A model of no width, or a camera that does not see the parent, cannot be fitted: it keeps its size
    // and place rather than being scaled to infinity.
    const float s = w > 0.f && std::isfinite(W / w) ? W / w : 1.f;
    const Vector3 shift = k != 0.f && std::isfinite(k) ? T / k : Vector3::zero;
    model.transform().SetLocalScale(Vector3(s, s, s));
    // Puts the pivot where the scaled box's centre falls on P + shift. Taking the scaled offset
    // off again gives that centre, which LateUpdate turns the model about.
    model.transform().SetPosition(P + E * s + shift);
    m_Center = model.transform().position() - E * s;

    if (engine::Transform* muzzle = model.transform().Find(kMuzzle)) engine::Object::Destroy(&muzzle->gameObject());
}

void WeaponSelection::UpdateDynamicInfo() {
    const WeaponParams* weapon = SelectedWeapon();
    if (!weapon) return;
    const bool bought = IsWeaponPurchased(weapon->weaponId);
    Ticks remaining{};
    const bool rented = IsWeaponRented(weapon->weaponId, remaining);
    const bool equipped = IsWeaponEquipped(*weapon);
    if (engine::ui::Text* money = MoneyText.get()) {
        money->text = std::to_string(Money ? Money->Value() : 0) + " coins";
        const bool affordable = Money && Money->CanSpend(weapon->Price);
        // Red only for a weapon that is not bought and costs more than the wallet can spend;
        // without a wallet it counts as not affordable.
        money->color = !bought && !affordable ? kNotAffordable : engine::Color::white;
    }
    if (engine::ui::Text* status = StatusText.get()) {
        // The order decides the text: an equipped weapon under rent shows its remaining time, and
        // a bought one that is not equipped reads as owned even if a rent entry still runs.
        if (equipped && rented) status->text = "RENTED & EQUIPPED (" + FormatRemaining(remaining) + ")";
        else if (equipped) status->text = "EQUIPPED";
        else if (bought) status->text = "OWNED";
        else if (rented) status->text = "RENTED (" + FormatRemaining(remaining) + ")";
        else status->text = "PRICE: " + std::to_string(weapon->Price) + " COINS";
    }
    // All three buttons stay hidden while an advert plays.
    Show(PurchaseButton, !m_AdPlaying && CanPurchaseSelected());
    Show(EquipButton, !m_AdPlaying && CanEquipSelected());
    Show(RentButton, !m_AdPlaying && CanRentSelectedWeapon());
}

void WeaponSelection::Show(const engine::Handle<engine::GameObject>& button, bool shown) {
    if (engine::GameObject* go = button.get()) go->SetActive(shown);
}

bool WeaponSelection::CanPurchaseSelected() const {
    const WeaponParams* weapon = SelectedWeapon();
    return weapon && !IsWeaponRented(weapon->weaponId) && !IsWeaponPurchased(weapon->weaponId) && Money &&
           Money->CanSpend(weapon->Price);
}

bool WeaponSelection::CanEquipSelected() const {
    const WeaponParams* weapon = SelectedWeapon();
    return weapon && (IsWeaponPurchased(weapon->weaponId) || IsWeaponRented(weapon->weaponId)) && !IsWeaponEquipped(*weapon);
}

bool WeaponSelection::CanRentSelectedWeapon() const {
    const WeaponParams* weapon = SelectedWeapon();
    // The advert service is asked last, only when the record allows a rent.
    return weapon && !IsWeaponEquipped(*weapon) && !IsWeaponRented(weapon->weaponId) &&
           !IsWeaponPurchased(weapon->weaponId) && engine::ads::AdService::Current().IsReady(kRentPlacement);
}

void WeaponSelection::Purchase() {
    const WeaponParams* weapon = SelectedWeapon();
    // Checks again on its own, so a second press finds the weapon bought and stops here. A
    // negative price is refused because subtracting it would add coins. A running rent does not
    // prevent the purchase; its entry is deleted below.
    if (!weapon || !Money || !Money->CanSpend(weapon->Price) || weapon->Price < 0 || IsWeaponPurchased(weapon->weaponId)) return;
    // Ownership and coins go to the store together and are flushed once, after both: a crash before the
    // flush loses the whole purchase, never one half of it.
    PlayerPrefs::DeleteKey(RentKey(weapon->weaponId));
    PlayerPrefs::SetInt(PurchasedKey(weapon->weaponId), 1);
    Money->Add(-weapon->Price);
    PlayerPrefs::Save();
    // With the rent entry gone, EquipWeapon takes its branch for bought weapons and clears the
    // slot's rented entry too.
    Equip();
    // Started after Equip, whose refresh sets the colour of the same text and would end the blink
    // early.
    StartRoutine(BlinkMoney());
}

engine::Routine WeaponSelection::BlinkMoney() {
    if (engine::ui::Text* money = MoneyText.get()) money->color = kBlink;
    co_await engine::Wait::Seconds(kBlinkSeconds);
    // The handle is read again because the text may have gone during the wait.
    if (engine::ui::Text* money = MoneyText.get()) money->color = engine::Color::white;
}

void WeaponSelection::Equip() {
    if (const WeaponParams* weapon = SelectedWeapon()) EquipWeapon(*weapon);
    UpdateDynamicInfo();
}

void WeaponSelection::PlayRentWeaponAd() {
    const WeaponParams* weapon = SelectedWeapon();
    if (!weapon || m_AdPlaying) return;
    // Set before the advert is shown: a callback that came back at once would otherwise clear the
    // flag first and leave it set for good. While it is set, a second advert cannot start.
    m_AdPlaying = true;
    m_RentWeapon = weapon->weaponId;
    UpdateDynamicInfo();
    Show(RentButton, false);
    engine::ads::AdService::Current().Show(kRentPlacement, engine::Handle<engine::Object>(&gameObject()),
                                           [this](engine::ads::ShowResult result) { OnVideoAdFinished(result); });
}

void WeaponSelection::OnVideoAdFinished(engine::ads::ShowResult result) {
    // Cleared for each result, so the buttons return after a failed or skipped advert; only a
    // finished one earns the rent.
    m_AdPlaying = false;
    if (result == engine::ads::ShowResult::Finished) {
        // The rent goes to the weapon on show when the advert began, whatever is selected now.
        if (const auto weapon = WeaponParams::Find(m_RentWeapon)) RentWeapon(*weapon, RentDurationMinutes);
    }
    UpdateDynamicInfo();
}

void WeaponSelection::RentSelectedWeapon(int minutes) {
    if (const WeaponParams* weapon = SelectedWeapon()) RentWeapon(*weapon, minutes);
}

// The end is stored before EquipWeapon, which reads the record to see whether the weapon is
// rented. More than RentDurationMinutes has no lasting effect: 60 minutes are cut to 30 at the
// next read.
void WeaponSelection::RentWeapon(const WeaponParams& weapon, int minutes) {
    const Ticks end = Now() + std::chrono::minutes(minutes);
    PlayerPrefs::SetString(RentKey(weapon.weaponId), std::to_string(end.count()));
    PlayerPrefs::Save();
    EquipWeapon(weapon);
}

void WeaponSelection::LateUpdate() {
    // Once a second matches the smallest step of the "mm:ss" text. The rent button is refreshed
    // here as well, because an advert can become ready without any input on the screen.
    if (engine::Time::time() > m_NextUpdateTime) {
        m_NextUpdateTime = engine::Time::time() + 1.f;
        if (const WeaponParams* weapon = SelectedWeapon()) {
            Show(RentButton, !m_AdPlaying && CanRentSelectedWeapon());
            if (IsWeaponRented(weapon->weaponId)) UpdateDynamicInfo();
        }
    }
    if (engine::GameObject* model = m_PreviewModel.get()) {
        engine::Transform& t = model->transform();
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(kTurnDegreesPerSecond * engine::Time::deltaTime(), Vector3::up);
        // The offset from m_Center and the rotation get the same turn, so the model spins about
        // its box's centre; turning the rotation alone would spin it about its pivot. At 90
        // degrees a second, a frame of 0.02 seconds turns it by 1.8 degrees.
        t.SetPositionAndRotation(m_Center + turn * (t.position() - m_Center), turn * t.rotation());
    }
}

}  // namespace torvex
