#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Player.h"
#include "game/foundation/Team.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace torvex {

class BoolVariable;

// The scoreboard: publishes the local player's kills and deaths as its player properties "k" and "d",
// builds the board of every player of the room from their properties, shows it on request while the
// local pawn lives and the round runs, and gives the results the local player's place. Offline there is
// no board ("k" and "d" are still written).
class StatsSync final : public engine::Behaviour {
public:
    static constexpr const char* KillsPropertyName = "k";
    static constexpr const char* DeathsPropertyName = "d";
    static constexpr const char* FinishedPropertyName = "f";

    struct PlayerInfo {
        int ID = -1;
        std::string Nick;
        std::int32_t Kills = 0;
        std::int32_t Deaths = 0;
        torvex::Team Team = torvex::Team::Unassigned;
        bool FinishedRound = false;
    };
    // More kills first, then fewer deaths, then the nicknames in the user's culture-aware order.
    struct Comparer {
        int Compare(const PlayerInfo& x, const PlayerInfo& y) const;
        bool operator()(const PlayerInfo& x, const PlayerInfo& y) const { return Compare(x, y) < 0; }
    };

    engine::Handle<engine::GameObject> _playerListCanvas;
    // Cells made with engine::ui::Prototype; their clones go under the template's parent, three a player.
    engine::Handle<engine::GameObject> _ownTeamCellTemplate;
    engine::Handle<engine::GameObject> _otherTeamCellTemplate;
    engine::AssetRef<BoolVariable> _isLocalPlayerAlive;
    engine::Handle<engine::ui::Button> _toggleStateButton;

    static void MarkLocalPlayer();
    // "k"/"d" as 16-bit values widened; 0 when absent or of another type (they come from another client).
    static std::int32_t GetPlayerKills(const engine::net::Player& player);
    static std::int32_t GetPlayerDeaths(const engine::net::Player& player);
    // False when absent or not a boolean.
    static bool DidPlayerFinishRound(const engine::net::Player& player);

    // "#n", the local player's 1-based place; "--" when it is not on the board (always offline).
    std::string GetLocalPlayerRank();
    std::string GetBestPlayer();
    void UpdateStats(bool shouldUpdateUI);
    void UpdateUI(bool force);
    void ShowUI();
    void HideUI();
    void ToggleUI();
    bool IsVisible() const;
    // The board's entries in their order.
    std::vector<PlayerInfo> SortedEntries() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void InsertLines();
    void DestroyOldLines();
    void AddCell(const engine::GameObject& cellTemplate, const std::string& text, bool local);

    void OnKillsChanged(std::int32_t kills);
    void OnDeathsChanged(std::int32_t deaths);
    void OnPlayerListChanged(const engine::net::Player& player);
    void OnPlayerPropertiesChanged(const engine::net::Player& player, const engine::net::PropertyMap& changed);
    void OnLocalPlayerSpawned() { UpdateStats(true); }
    void OnAliveChanged(bool alive);
    void OnToggleClicked() { ToggleUI(); }

    std::map<int, PlayerInfo> mPlayerInfos;
    std::vector<int> mRemovals;
    std::vector<engine::Handle<engine::GameObject>> mCellsToDestroy;
    Comparer mComparer;
    bool mSubscribed = false;
};

}  // namespace torvex
