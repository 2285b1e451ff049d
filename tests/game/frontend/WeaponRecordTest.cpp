/*
 * Checks how the weapons a player has bought, rented and equipped are kept in the preferences and
 * turned into a loadout. The key "pw" with a weapon id marks a purchase and "rw" with an id holds
 * the end of a rent, while "ew" and "XX" with a slot number name the bought and the rented weapon
 * chosen for that slot. Tests write these keys directly or through WeaponSelection, then read back
 * the loadout or the keys. Time comes from a clock the fixture supplies, so a rent is ended by
 * moving the fixture's time forward, without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/WeaponSelection.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::PlayerPrefs;
using Ticks = WeaponSelection::Ticks;

namespace {

// A local time in 2024, as ticks since year 1.
constexpr Ticks kNow{638'400'000'000'000'000};
// The conversion is implicit because a tick is finer than a minute, so no precision is lost.
constexpr Ticks kMinute = std::chrono::minutes(1);

// Rent ends are kept as decimal text because a tick count of this size does not fit the integer
// type of the preferences.
std::string At(Ticks t) { return std::to_string(t.count()); }

class WeaponRecord : public ::testing::Test {
protected:
    WeaponRecord() {
        PlayerPrefs::DeleteAll();
        // The clock reads the fixture's time at each call, so changing that member moves time for
        // WeaponSelection at once. It captures this and must not be called after the fixture is
        // gone.
        WeaponSelection::SetClock([this] { return now; });
    }
    static int Id(WeaponId id) { return static_cast<int>(id); }
    // The id must have parameters, as the result of the lookup is dereferenced unchecked.
    static const WeaponParams& Weapon(WeaponId id) { return *WeaponParams::Find(id); }

    test::ClientHarness clients{1};
    Ticks now = kNow;
};

using Stored = std::variant<int, std::string>;
// The value keeps its type, since a number stored as text and one stored as an integer are
// different cases here.
struct Entry {
    std::string key;
    Stored value;
};

struct LoadoutCase {
    const char* name;
    std::vector<Entry> stored;
    std::vector<WeaponId> loadout;
};

}  // namespace

TEST_F(WeaponRecord, StoredStatesGiveTheLoadoutWithTheKnifeAlwaysLast) {
    const std::string running = At(kNow + 10 * kMinute), ended = At(kNow - kMinute);
    const int am = Id(WeaponId::AMRifle), cq = Id(WeaponId::CQ16), pistol = Id(WeaponId::Pistol);
    // For each slot a rented choice wins if it names a weapon of that slot whose rent ends later
    // than now. Otherwise the equipped weapon counts, if it belongs to the slot and its purchase
    // key is exactly 1. An empty first slot is filled with the rifle, other empty slots are left
    // out, and the knife closes the list once. A rent end that cannot be read as a whole number
    // counts as no rent.
    const LoadoutCase cases[] = {
        {"a new player", {}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"one of each slot in slot order",
         {{"pw13", 1}, {"ew2", 13}, {"pw8", 1}, {"ew1", 8}, {"pw2", 1}, {"ew0", am}},
         {WeaponId::AMRifle, WeaponId::Pistol2, WeaponId::Sniper, WeaponId::Knife}},
        {"a running rent before the bought weapon", {{"pw2", 1}, {"ew0", am}, {"rw0", running}, {"XX0", cq}},
         {WeaponId::CQ16, WeaponId::Knife}},
        {"an ended rent falls back to the bought weapon", {{"pw2", 1}, {"ew0", am}, {"rw0", ended}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"a rent ending exactly now has ended", {{"pw2", 1}, {"ew0", am}, {"rw0", At(kNow)}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"ew naming a weapon of another slot", {{"pw7", 1}, {"ew0", pistol}}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"ew naming a weapon not bought", {{"ew0", am}}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"ew bought only with another value than 1", {{"pw2", 2}, {"ew0", am}}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"ew naming no weapon", {{"ew0", 99}, {"pw8", 1}, {"ew1", 15}}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"ew stored as text", {{"pw2", 1}, {"ew0", std::string("2")}}, {WeaponId::SCRifle, WeaponId::Knife}},
        {"XX naming a rented weapon of another slot", {{"pw2", 1}, {"ew0", am}, {"rw7", running}, {"XX0", pistol}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"XX naming a weapon never rented", {{"pw2", 1}, {"ew0", am}, {"XX0", cq}}, {WeaponId::AMRifle, WeaponId::Knife}},
        {"XX naming no weapon", {{"pw2", 1}, {"ew0", am}, {"XX0", -7}}, {WeaponId::AMRifle, WeaponId::Knife}},
        {"rw that is not a number", {{"pw2", 1}, {"ew0", am}, {"rw0", std::string("soon")}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"rw with trailing text", {{"pw2", 1}, {"ew0", am}, {"rw0", running + "x"}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"rw too large for 64 bits", {{"pw2", 1}, {"ew0", am}, {"rw0", std::string("99999999999999999999999")}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"rw before year 1", {{"pw2", 1}, {"ew0", am}, {"rw0", std::string("-9223372036854775807")}, {"XX0", cq}},
         {WeaponId::AMRifle, WeaponId::Knife}},
        {"rw stored as an integer", {{"pw2", 1}, {"ew0", am}, {"rw0", 5}, {"XX0", cq}}, {WeaponId::AMRifle, WeaponId::Knife}},
        {"the knife equipped as melee comes once", {{"pw6", 1}, {"ew3", Id(WeaponId::Knife)}},
         {WeaponId::SCRifle, WeaponId::Knife}},
        {"a rent of a primary alone, no bought primary", {{"rw0", running}, {"XX0", cq}}, {WeaponId::CQ16, WeaponId::Knife}},
    };
    for (const auto& c : cases) {
        // Needed for each case and not just once, because reading a loadout can itself store the
        // rifle and so alter the next case.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.stored) {
            if (const int* number = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *number);
            else PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
        // Compares the order too: the list follows the slots, not the order in which the keys were
        // written.
        EXPECT_EQ(WeaponSelection::GetEquippedWeapons(), c.loadout) << c.name;
    }
}

TEST_F(WeaponRecord, ANewPlayerIsGivenTheRifleAndItIsStored) {
    EXPECT_EQ(WeaponSelection::GetEquippedWeapons(), (std::vector<WeaponId>{WeaponId::SCRifle, WeaponId::Knife}));
    // The call above looks like a plain read, yet it also writes the purchase and equips weapon 3
    // in the first slot.
    EXPECT_EQ(PlayerPrefs::GetInt("pw3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ew0"), 3);
}

TEST_F(WeaponRecord, APrimaryHeldOnlyByARentIsReplacedByTheRifleOnceTheRentEnds) {
    PlayerPrefs::SetString("rw0", At(kNow + 30 * kMinute));
    PlayerPrefs::SetInt("XX0", Id(WeaponId::CQ16));
    // The running rent fills the first slot, so there is no gap to fill and the rifle must not be
    // given yet.
    WeaponSelection::EnsureWeapons();
    EXPECT_FALSE(PlayerPrefs::HasKey("pw3")) << "nothing is written while the rent runs";
    EXPECT_FALSE(PlayerPrefs::HasKey("ew0"));
    // Lands exactly on the end of the rent, which already counts as over.
    now += 30 * kMinute;
    EXPECT_EQ(WeaponSelection::GetEquippedWeapons(), (std::vector<WeaponId>{WeaponId::SCRifle, WeaponId::Knife}));
    EXPECT_EQ(PlayerPrefs::GetInt("ew0"), 3);
}

TEST_F(WeaponRecord, ARentAheadByMoreThanThirtyMinutesIsCutToThirtyFromNow) {
    PlayerPrefs::SetString("rw0", At(kNow + 120 * kMinute));   // the clock was set back by 90 minutes
    Ticks remaining{};
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(WeaponId::CQ16, remaining));
    // The rent was 120 minutes ahead. The limit cuts it to 30 from the present, both in the
    // returned time and in the store.
    EXPECT_EQ(remaining, 30 * kMinute);
    EXPECT_EQ(PlayerPrefs::GetString("rw0"), At(kNow + 30 * kMinute)) << "the cut end is stored";
    // One tick before the new end the weapon is still rented, and the single tick added below ends
    // the rent.
    now += 30 * kMinute - Ticks(1);
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(WeaponId::CQ16));
    now += Ticks(1);
    EXPECT_FALSE(WeaponSelection::IsWeaponRented(WeaponId::CQ16));
    // A rent of exactly thirty minutes is left as it is.
    PlayerPrefs::SetString("rw2", At(now + 30 * kMinute));
    // The limit is inclusive: only a rent longer than thirty minutes is cut.
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(WeaponId::AMRifle, remaining));
    EXPECT_EQ(PlayerPrefs::GetString("rw2"), At(now + 30 * kMinute));
}

TEST_F(WeaponRecord, EquippingARentedWeaponKeepsTheBoughtOneForWhenTheRentEnds) {
    PlayerPrefs::SetInt("pw2", 1);
    // The purchase key set above is what allows this, and the weapon goes under "ew0". The rented
    // one equipped later goes under "XX0", so neither overwrites the other.
    WeaponSelection::EquipWeapon(Weapon(WeaponId::AMRifle));
    PlayerPrefs::SetString("rw0", At(kNow + 30 * kMinute));
    WeaponSelection::EquipWeapon(Weapon(WeaponId::CQ16));
    EXPECT_EQ(PlayerPrefs::GetInt("XX0"), Id(WeaponId::CQ16));
    EXPECT_EQ(PlayerPrefs::GetInt("ew0"), Id(WeaponId::AMRifle));
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(Weapon(WeaponId::CQ16)));
    now += 30 * kMinute;
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(Weapon(WeaponId::AMRifle))) << "back without a write";
    // The old rented choice is still stored but no longer counts once its rent is over, so the
    // bought weapon returns without any key being cleaned up.
    EXPECT_EQ(PlayerPrefs::GetInt("XX0"), Id(WeaponId::CQ16));
}

TEST_F(WeaponRecord, EquippingABoughtWeaponClearsTheSlotsRentEvenWhileItRuns) {
    PlayerPrefs::SetInt("pw2", 1);
    PlayerPrefs::SetString("rw0", At(kNow + 30 * kMinute));
    WeaponSelection::EquipWeapon(Weapon(WeaponId::CQ16));
    // Choosing the bought weapon removes only the slot's rented choice. The rent's end time stays,
    // so the player could equip that weapon again until it runs out.
    WeaponSelection::EquipWeapon(Weapon(WeaponId::AMRifle));
    EXPECT_FALSE(PlayerPrefs::HasKey("XX0"));
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(Weapon(WeaponId::AMRifle)));
    EXPECT_TRUE(WeaponSelection::IsWeaponRented(WeaponId::CQ16)) << "the rented weapon stays rented";
    // A weapon neither bought nor rented is not equipped.
    WeaponSelection::EquipWeapon(Weapon(WeaponId::HMG));
    // Holds whether the key is absent or names another weapon, as long as the refused one was not
    // written.
    EXPECT_FALSE(PlayerPrefs::HasKey("ew0") && PlayerPrefs::GetInt("ew0") == Id(WeaponId::HMG));
    EXPECT_TRUE(WeaponSelection::IsWeaponEquipped(Weapon(WeaponId::AMRifle)));
}

// Needs no client or clock, as the text depends only on the duration passed in. Fractions of a
// second are cut off and not rounded: 65.999 s gives 01:05 and 400 ms gives 00:00.
TEST(WeaponRecordText, RemainingTimeShowsMinutesAndSecondsOnly) {
    const struct {
        Ticks remaining;
        const char* text;
    } cases[] = {
        {30 * kMinute, "30:00"},
        {std::chrono::seconds(65) + std::chrono::milliseconds(999), "01:05"},
        {std::chrono::milliseconds(400), "00:00"},
        {std::chrono::hours(2) + 3 * kMinute + std::chrono::seconds(4), "03:04"},   // whole hours are not shown
    };
    for (const auto& c : cases) EXPECT_EQ(WeaponSelection::FormatRemaining(c.remaining), c.text);
}
