/*
 * Turns kills, joins and leaves into lines for the message list on the same object. Kills arrive
 * through the KillListener override, or through the static ShowKillInfoSingleplayer, which finds
 * the console by sInstance. Awake and OnDestroy pair the callback subscriptions and that
 * registration. Names pass through EscapeMarkup before they reach a line.
 */
#include "game/hud/InfoConsole.h"

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/hud/MultilineInfoMessageUI.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

std::string_view InfoConsole::TeamToColorString(Team team, bool isLocal) {
    // The order of the tests matters: a local player without a team is white, and one with a team
    // is green although the team test below would match as well.
    if (team == Team::Unassigned) return "#ffffff";
    if (isLocal) return "#00ff00";
    if (team == TeamSpawning::LocalPlayerTeam()) return "#0000ff";
    return EnemyColor;
}

std::string_view InfoConsole::PlayerToColorString(const engine::net::Player& player) {
    return TeamToColorString(PawnInfo::GetTeam(&player), player.id == engine::net::Network::localPlayerId());
}

std::string InfoConsole::EscapeMarkup(std::string_view text) {
    constexpr std::string_view kBreak = "<color=#00000000></color>";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        // The pair splits the tag right after its bracket: "<b>" becomes "<", the empty pair, then
        // "b>".
        if (c == '<') out.append(kBreak);
    }
    return out;
}

std::string InfoConsole::KillLine(std::string_view killerColor, std::string_view killerName, std::string_view victimColor,
                                  std::string_view victimName) {
    std::string line = "<color='";
    // The last '>' after the closing tag is the visible separator between killer and victim.
    line.append(killerColor).append("'>").append(EscapeMarkup(killerName)).append("</color>>");
    line.append("<color='").append(victimColor).append("'>").append(EscapeMarkup(victimName)).append("</color>");
    return line;
}

void InfoConsole::ShowKillInfoSingleplayer(const std::string& victimName, const std::string& victimColor,
                                           const std::string& killerName, const std::string& killerColor) {
    if (InfoConsole* console = sInstance->get()) console->Add(KillLine(killerColor, killerName, victimColor, victimName));
}

void InfoConsole::Awake() {
    KillListener::Awake();
    QuorelCallbacks::PlayerJoined->Add<&InfoConsole::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Add<&InfoConsole::OnPlayerLeft>(this);
    mUI = gameObject().GetComponent<MultilineInfoMessageUI>();
    *sInstance = this;
}

void InfoConsole::OnDestroy() {
    KillListener::OnDestroy();
    // Cleared only while it still points here, so a console that woke later keeps its
    // registration.
    if (sInstance->Is(this)) *sInstance = nullptr;
    QuorelCallbacks::PlayerJoined->Remove<&InfoConsole::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Remove<&InfoConsole::OnPlayerLeft>(this);
}

void InfoConsole::OnSomeoneWasKilled(PlayerRecord victim, PlayerRecord killer) {
    // Offline kills are left to ShowKillInfoSingleplayer, so none is listed twice; online, a kill
    // lacking either record gets no line.
    if (engine::net::Network::offlineMode() || !victim || !killer) return;
    Add(KillLine(PlayerToColorString(*killer), killer->nickname, PlayerToColorString(*victim), victim->nickname));
}

void InfoConsole::OnPlayerJoined(const engine::net::Player& player) { Add(EscapeMarkup(player.nickname) + " joined"); }

void InfoConsole::OnPlayerLeft(const engine::net::Player& player) { Add(EscapeMarkup(player.nickname) + " left"); }

void InfoConsole::Add(const std::string& line) {
    if (MultilineInfoMessageUI* ui = mUI.get()) ui->AddMessage(line, kLineLife);
}

}  // namespace torvex
