/*
 * Turns local kill and death events into player properties and turns the properties of all players
 * back into a sorted table. Join, leave, property and spawn events lead to UpdateStats, which
 * merges the room's players into the table and redraws the board if it is open. Drawing throws
 * away the old cells and clones new ones from SortedEntries, the same order that the rank and best
 * player queries use. Update closes the board whenever the game is not running.
 */
#include "game/match/StatsSync.h"

#include <algorithm>
#include <limits>

#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCollation.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvents.h"
#include "game/match/GameManager.h"
#include "game/match/LocalStats.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex {

using engine::net::Network;
using engine::net::Player;
using engine::net::PropertyMap;

namespace {

// The stored type must match exactly: a 32-bit count under the same key would read as 0, so
// writers go through Narrowed.
std::int32_t Count16(const Player& player, const char* key) {
    auto it = player.customProperties.find(key);
    if (it == player.customProperties.end()) return 0;
    const std::int16_t* value = it->second.get_if<std::int16_t>();
    return value ? *value : 0;
}

// Clamps before the cast, because a bare cast would wrap: 40000 becomes 32767 here, not -25536.
std::int16_t Narrowed(std::int32_t count) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(count, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// Negative means x is placed first. With kills/deaths of 5/2, 5/3 and 4/0 the order is exactly
// that: deaths count only between equal kills.
int StatsSync::Comparer::Compare(const PlayerInfo& x, const PlayerInfo& y) const {
    if (x.Kills != y.Kills) return x.Kills > y.Kills ? -1 : 1;
    if (x.Deaths != y.Deaths) return x.Deaths < y.Deaths ? -1 : 1;
    return engine::ui::CompareCulturally(x.Nick, y.Nick);
}

// The flag travels with the player's properties, and UpdateStats on the other clients uses it to
// keep the entry after this player leaves.
void StatsSync::MarkLocalPlayer() { Network::SetLocalPlayerProperties({{FinishedPropertyName, true}}); }

std::int32_t StatsSync::GetPlayerKills(const Player& player) { return Count16(player, KillsPropertyName); }
std::int32_t StatsSync::GetPlayerDeaths(const Player& player) { return Count16(player, DeathsPropertyName); }

bool StatsSync::DidPlayerFinishRound(const Player& player) {
    auto it = player.customProperties.find(FinishedPropertyName);
    if (it == player.customProperties.end()) return false;
    const bool* finished = it->second.get_if<bool>();
    return finished && *finished;
}

void StatsSync::Awake() { HideUI(); }

void StatsSync::OnEnable() {
    LocalStats::LocalKillStatsChanged->Add<&StatsSync::OnKillsChanged>(this);
    LocalStats::LocalDeathStatsChanged->Add<&StatsSync::OnDeathsChanged>(this);
    QuorelCallbacks::PlayerJoined->Add<&StatsSync::OnPlayerListChanged>(this);
    QuorelCallbacks::PlayerLeft->Add<&StatsSync::OnPlayerListChanged>(this);
    QuorelCallbacks::PlayerPropertiesChanged->Add<&StatsSync::OnPlayerPropertiesChanged>(this);
    GameEvents::LocalPlayerSpawned->Add<&StatsSync::OnLocalPlayerSpawned>(this);
    // The alive flag and the button are optional, so each is tested here and again when
    // unsubscribing.
    if (BoolVariable* alive = _isLocalPlayerAlive.get()) alive->Changed.Add<&StatsSync::OnAliveChanged>(this);
    if (engine::ui::Button* button = _toggleStateButton.get()) button->onClick.Add<&StatsSync::OnToggleClicked>(this);
    mSubscribed = true;
}

void StatsSync::OnDisable() {
    // Nothing is removed unless OnEnable ran before. The list below must mirror the one in
    // OnEnable, or an event would keep calling an object that no longer listens.
    if (!mSubscribed) return;
    LocalStats::LocalKillStatsChanged->Remove<&StatsSync::OnKillsChanged>(this);
    LocalStats::LocalDeathStatsChanged->Remove<&StatsSync::OnDeathsChanged>(this);
    QuorelCallbacks::PlayerJoined->Remove<&StatsSync::OnPlayerListChanged>(this);
    QuorelCallbacks::PlayerLeft->Remove<&StatsSync::OnPlayerListChanged>(this);
    QuorelCallbacks::PlayerPropertiesChanged->Remove<&StatsSync::OnPlayerPropertiesChanged>(this);
    GameEvents::LocalPlayerSpawned->Remove<&StatsSync::OnLocalPlayerSpawned>(this);
    if (BoolVariable* alive = _isLocalPlayerAlive.get()) alive->Changed.Remove<&StatsSync::OnAliveChanged>(this);
    if (engine::ui::Button* button = _toggleStateButton.get()) button->onClick.Remove<&StatsSync::OnToggleClicked>(this);
    mSubscribed = false;
}

void StatsSync::Update() {
    // Hiding is repeated each frame outside the running state, so a board opened through the
    // button at that time is closed again by the next Update.
    if (GameManager::State() != GameManager::GameState::Running) {
        HideUI();
        return;
    }
    if (!engine::ui::Input::GetKeyDown(engine::ui::KeyCode::T)) return;
    if (IsVisible()) HideUI();
    else ShowUI();
}

void StatsSync::OnKillsChanged(std::int32_t kills) {
    Network::SetLocalPlayerProperties({{KillsPropertyName, Narrowed(kills)}});
}

void StatsSync::OnDeathsChanged(std::int32_t deaths) {
    Network::SetLocalPlayerProperties({{DeathsPropertyName, Narrowed(deaths)}});
}

// The player itself is not needed: UpdateStats reads the whole list again, which covers both
// joining and leaving.
void StatsSync::OnPlayerListChanged(const Player& /*player*/) { UpdateStats(true); }

void StatsSync::OnPlayerPropertiesChanged(const Player& /*player*/, const PropertyMap& changed) {
    // Only these keys feed the table; other property changes cause no rebuild. The return after
    // the first match gives one rebuild even when kills and deaths arrive together.
    for (std::string_view key : {std::string_view(KillsPropertyName), std::string_view(DeathsPropertyName),
                                 std::string_view(FinishedPropertyName), PawnInfo::TeamProperty})
        if (changed.count(std::string(key))) {
            UpdateStats(true);
            return;
        }
}

void StatsSync::OnAliveChanged(bool alive) {
    // Death closes the board, but coming back to life does not reopen it.
    if (!alive) HideUI();
}

void StatsSync::UpdateStats(bool shouldUpdateUI) {
    // Offline the table is never filled, which is why the rank query then finds no entry.
    if (Network::offlineMode()) return;
    const std::vector<Player> players = Network::players();
    for (const Player& player : players) {
        // -1 is also the default of PlayerInfo::ID, so it cannot serve as the key of a real
        // player.
        if (player.id == -1) continue;
        // Creates the entry on first sight and otherwise refreshes it in place, so the steps below
        // must set every field.
        PlayerInfo& info = mPlayerInfos[player.id];
        info.ID = player.id;
        info.Deaths = GetPlayerDeaths(player);
        info.Kills = GetPlayerKills(player);
        info.Nick = player.nickname;
        info.Team = PawnInfo::GetTeam(&player);
        info.FinishedRound = DidPlayerFinishRound(player);
    }
    // A player who left after the round ended stays with the last values seen.
    mRemovals.clear();
    // Ids are collected first and erased afterwards, since erasing inside this loop would
    // invalidate its iterator.
    for (const auto& [id, info] : mPlayerInfos) {
        const bool present = std::any_of(players.begin(), players.end(), [&](const Player& p) { return p.id == id; });
        if (!present && !info.FinishedRound) mRemovals.push_back(id);
    }
    for (int id : mRemovals) mPlayerInfos.erase(id);
    if (shouldUpdateUI) UpdateUI(false);
}

std::vector<StatsSync::PlayerInfo> StatsSync::SortedEntries() const {
    std::vector<PlayerInfo> entries;
    entries.reserve(mPlayerInfos.size());
    for (const auto& [id, info] : mPlayerInfos) entries.push_back(info);
    // Stable over the id order, so that clients holding the same table agree on full ties too.
    std::stable_sort(entries.begin(), entries.end(), mComparer);
    return entries;
}

std::string StatsSync::GetLocalPlayerRank() {
    // Refreshes the table without drawing, so the place reflects the properties known now. Players
    // tied in everything still get different places, such as #1 and #2.
    UpdateStats(false);
    const int localId = Network::localPlayerId();
    const std::vector<PlayerInfo> entries = SortedEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].ID == localId) return "#" + std::to_string(i + 1);
    return "--";
}

std::string StatsSync::GetBestPlayer() {
    // Works on the table as last built, without a refresh; an empty table gives an empty name. A
    // player who finished the round and left can still be the best.
    const std::vector<PlayerInfo> entries = SortedEntries();
    return entries.empty() ? std::string() : entries.front().Nick;
}

void StatsSync::UpdateUI(bool force) {
    // A hidden board is not redrawn on every change. ShowUI passes force because the board is
    // still hidden when it fills it.
    if (!force && !IsVisible()) return;
    DestroyOldLines();
    InsertLines();
}

void StatsSync::DestroyOldLines() {
    // The handles let a cell that was already destroyed, for instance together with its board, be
    // skipped.
    for (auto it = mCellsToDestroy.rbegin(); it != mCellsToDestroy.rend(); ++it)
        if (engine::GameObject* cell = it->get()) engine::Object::Destroy(cell);
    mCellsToDestroy.clear();
}

// Adds cells player by player in sorted order: nickname, kills, deaths. DestroyOldLines has to run
// first, or the earlier lines would stay beside the new ones.
void StatsSync::InsertLines() {
    const Team localTeam = PawnInfo::GetLocalPlayerTeam();
    const int localId = Network::localPlayerId();
    for (const PlayerInfo& info : SortedEntries()) {
        // Players who have no team yet stay in the table but get no line.
        if (info.Team == Team::Unassigned) continue;
        const engine::GameObject* cellTemplate =
            (info.Team == localTeam ? _ownTeamCellTemplate : _otherTeamCellTemplate).get();
        // A missing template drops the lines of its side only; the loop goes on with the other
        // players.
        if (!cellTemplate) continue;
        const bool local = info.ID == localId;
        AddCell(*cellTemplate, info.Nick, local);
        AddCell(*cellTemplate, std::to_string(info.Kills), local);
        AddCell(*cellTemplate, std::to_string(info.Deaths), local);
    }
}

void StatsSync::AddCell(const engine::GameObject& cellTemplate, const std::string& text, bool local) {
    engine::GameObject& cell = engine::ui::Prototype::Clone(cellTemplate, cellTemplate.transform().parent());
    // Activating the clone lets the template itself stay inactive in the scene.
    cell.SetActive(true);
    if (auto* label = cell.GetComponent<engine::ui::Text>()) {
        // A nickname is shown as typed: colour tags in it are text, not markup.
        label->supportRichText = false;
        label->text = text;
        if (local) label->color = engine::Color::yellow;
    }
    // Recorded even when the clone has no text component, so that the next redraw removes it too.
    mCellsToDestroy.emplace_back(&cell);
}

void StatsSync::ShowUI() {
    const BoolVariable* alive = _isLocalPlayerAlive.get();
    // Without the alive flag the board cannot be opened at all.
    if (!alive || !alive->Value()) return;
    // Filled before it is activated, so the board does not open with the lines of an earlier
    // showing.
    UpdateUI(true);
    if (engine::GameObject* board = _playerListCanvas.get()) board->SetActive(true);
}

void StatsSync::HideUI() {
    if (engine::GameObject* board = _playerListCanvas.get()) board->SetActive(false);
}

void StatsSync::ToggleUI() {
    if (Network::offlineMode()) return;
    if (IsVisible()) HideUI();
    else ShowUI();
}

bool StatsSync::IsVisible() const {
    const engine::GameObject* board = _playerListCanvas.get();
    return board && board->activeSelf();
}

}  // namespace torvex
