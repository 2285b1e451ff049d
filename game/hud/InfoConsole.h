#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "game/foundation/KillListener.h"
#include "game/foundation/Team.h"

namespace torvex {

class MultilineInfoMessageUI;

// The kill feed: a line for every kill ("killer>victim", each name in its side's colour) and for
// players joining and leaving, on the message list of its own object. Offline the hub's kill carries no
// record for a bot, so the pawn writes its kill lines through ShowKillInfoSingleplayer.
class InfoConsole final : public KillListener {
public:
    static constexpr std::string_view EnemyColor = "#ff0000";
    static constexpr float kLineLife = 5.f;

    static inline engine::PerClient<engine::Handle<InfoConsole>> sInstance;

    // "#ffffff" without a team, "#00ff00" for the local player, "#0000ff" for the local player's team,
    // EnemyColor for the other team.
    static std::string_view TeamToColorString(Team team, bool isLocal);
    static std::string_view PlayerToColorString(const engine::net::Player& player);
    // Adds a kill line to the loaded console; nothing when there is none.
    static void ShowKillInfoSingleplayer(const std::string& victimName, const std::string& victimColor,
                                         const std::string& killerName, const std::string& killerColor);
    // The line's markup with both names shown as typed: a name holding colour tags reads as text.
    static std::string KillLine(std::string_view killerColor, std::string_view killerName, std::string_view victimColor,
                                std::string_view victimName);
    // `text` as markup that shows it literally: every '<' is followed by an empty tag pair, so no tag of
    // the text can open or close.
    static std::string EscapeMarkup(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnSomeoneWasKilled(PlayerRecord victim, PlayerRecord killer) override;

private:
    void OnPlayerJoined(const engine::net::Player& player);
    void OnPlayerLeft(const engine::net::Player& player);
    void Add(const std::string& line);

    engine::Handle<MultilineInfoMessageUI> mUI;
};

}  // namespace torvex
