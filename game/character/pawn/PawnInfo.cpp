/*
 * Reads a pawn's identity from its owner's properties and the instantiation data at attach, then
 * dresses the body and its label to match. Values that come over the network are checked for type
 * and range before use, and refused ones are counted and replaced by a fallback. Colours are
 * relative to the local player's team, and a per-frame routine holds the protected look until the
 * health component drops its flag.
 */
#include "game/character/pawn/PawnInfo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/hud/LabelAnchor.h"
#include "game/hud/LabelSystem.h"
#include "game/match/TeamSpawning.h"

namespace torvex {

using engine::net::Network;
using engine::net::PropertyArray;

torvex::Team PawnInfo::GetTeam(const engine::net::Player* player) {
    if (!player) return torvex::Team::Unassigned;
    auto it = player->customProperties.find(TeamProperty);
    if (it == player->customProperties.end() || it->second.isNull()) return torvex::Team::Unassigned;
    // A value of another type yields null here and counts as refused, while a missing or null
    // property means no team and is not counted.
    const auto* value = it->second.get_if<std::uint8_t>();
    if (!value || *value > static_cast<std::uint8_t>(torvex::Team::Beta)) {
        ++*sRefusedTeamValues;
        return torvex::Team::Unassigned;
    }
    return static_cast<torvex::Team>(*value);
}

torvex::Team PawnInfo::GetLocalPlayerTeam() {
    if (!Network::inRoom()) return torvex::Team::Unassigned;
    const engine::net::Player local = Network::localPlayer();
    return GetTeam(&local);
}

void PawnInfo::SetLocalPlayerTeam(torvex::Team team) {
    // Outside a room the current team reads as Unassigned, so setting Unassigned there sends
    // nothing.
    if (team == GetLocalPlayerTeam()) return;
    Network::SetLocalPlayerProperties({{std::string(TeamProperty), static_cast<std::uint8_t>(team)}});
}

PropertyArray PawnInfo::CreateInstantiationData(SkinColor skinColor) {
    return PropertyArray{static_cast<std::uint8_t>(skinColor), Network::time()};
}

std::optional<double> PawnInfo::ReadInstantiationTime(const PropertyArray& data) {
    if (data.size() != 2) return std::nullopt;
    const auto* skin = data[0].get_if<std::uint8_t>();
    const auto* time = data[1].get_if<double>();
    // NaN and infinity pass the type check, so they are refused separately before they can become
    // a spawn time.
    if (!skin || *skin > static_cast<std::uint8_t>(SkinColor::Black) || !time || !std::isfinite(*time))
        return std::nullopt;
    return *time;
}

LabelSystem* PawnInfo::Labels() {
    // The search repeats whenever the cached handle is empty and may still find nothing, so
    // callers check the result for null.
    if (!sLabelSystem->get()) *sLabelSystem = engine::Handle<LabelSystem>(engine::Object::FindObjectOfType<LabelSystem>());
    return sLabelSystem->get();
}

void PawnInfo::Awake() {
    mHealth = engine::Handle<PawnHealth>(GetComponent<PawnHealth>());
    Labels();
}

const std::string& PawnInfo::NickName() {
    if (!mNickName) {
        if (View && View->isBot) mNickName = std::string(BotNickname);
        else mNickName = View && View->owner ? View->owner->nickname : std::string();
    }
    return *mNickName;
}

void PawnInfo::OnAttached() {
    if (View->isBot) {
        Team = torvex::Team::Beta;
        mNickName = std::string(BotNickname);
    } else {
        // The owner may have left before this client made the pawn: no name, no team.
        mNickName = View->owner ? View->owner->nickname : std::string();
        // Team and name must be set before ChangeTeamColor below, which derives the materials and
        // the label from them.
        Team = GetTeam(View->owner);
    }
    if (!View->isMine && _labelAnchor)
        if (LabelSystem* labels = Labels()) labels->AddLabel(*_labelAnchor);

    const engine::net::NetworkView* view = View->view.get();
    std::optional<double> spawnTime;
    if (view && !view->instantiationData().empty()) {
        spawnTime = ReadInstantiationTime(view->instantiationData());
        if (!spawnTime) ++*sRefusedInstantiationData;
    }
    // Absent or refused data falls back to this client's current network time; only refused data
    // is counted.
    InstantiationTime = spawnTime.value_or(Network::time());

    ChangeTeamColor();
    if (!View->isBot)
        if (PawnEvents* events = Events()) events->NotifyPlayerSpawned(*this);
}

void PawnInfo::OnDetached() {
    // Ends a colour routine still waiting on protection, so it cannot repaint the body after this
    // life.
    StopAllRoutines();
    if (!View->isMine && _labelAnchor)
        if (LabelSystem* labels = Labels()) labels->RemoveLabel(*_labelAnchor);
    if (PawnEvents* events = Events()) events->NotifyPlayerDestroyed(*this);
}

void PawnInfo::OnDestroy() {
    // Bots' objects go without a detach.
    if (View && View->isBot && _labelAnchor)
        if (LabelSystem* labels = sLabelSystem->get()) labels->RemoveLabel(*_labelAnchor);
}

void PawnInfo::ChangeTeamColor() {
    // Every team that differs from the local one counts as hostile, so the same pawn can be red on
    // one client and blue on another.
    const bool isEnemy = Team != TeamSpawning::LocalPlayerTeam();
    if (mHealth) StartRoutine(Invincibility(isEnemy));
    if (View && View->isMine) return;
    const engine::Color color = isEnemy ? engine::Color(1.f, 0.f, 0.f, 1.f) : engine::Color(0.f, 0.f, 1.f, 1.f);
    if (_labelAnchor)
        if (LabelSystem* labels = Labels()) labels->RefreshLabel(*_labelAnchor, NickName(), color, isEnemy);
}

// Polls the health's flag once per frame and swaps to the team material when it clears; a vanished
// health component also ends the wait. Without protection the loop is skipped and the team
// material goes on directly.
engine::Routine PawnInfo::Invincibility(bool isRed) {
    if (mHealth && mHealth->IsInvincible()) SetBodyMaterial(isRed ? _redInvincibleMaterial : _blueInvincibleMaterial);
    while (mHealth && mHealth->IsInvincible()) co_await engine::Wait::Frame();
    SetBodyMaterial(isRed ? _redTeamMaterial : _blueTeamMaterial);
}

void PawnInfo::SetBodyMaterial(const std::shared_ptr<engine::Material>& material) {
    // An unset material leaves the body as it is.
    if (!material) return;
    for (auto& renderer : _bodyRenderers)
        if (renderer) renderer->SetSharedMaterial(material);
}

}  // namespace torvex
