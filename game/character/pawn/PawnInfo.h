#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/core/PropertyValue.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/SkinColor.h"
#include "game/foundation/Team.h"

namespace torvex {

class LabelAnchor;
class LabelSystem;
class PawnHealth;

// A pawn's identity for one life: nickname, team, spawn time, team colours and name label. Its statics
// are how the whole game reads and writes a player's team (player property "T") and builds the
// instantiation data of "pwn".
class PawnInfo final : public PawnComponent {
public:
    static constexpr std::string_view BotNickname = "[ BOT ]";
    static constexpr std::string_view TeamProperty = "T";

    std::vector<engine::Handle<engine::Renderer>> _bodyRenderers;
    std::shared_ptr<engine::Material> _blueTeamMaterial;
    std::shared_ptr<engine::Material> _redTeamMaterial;
    std::shared_ptr<engine::Material> _blueInvincibleMaterial;
    std::shared_ptr<engine::Material> _redInvincibleMaterial;
    engine::Handle<LabelAnchor> _labelAnchor;

    // Read once per life at attach; a later change of "T" shows from the next life on.
    torvex::Team Team = torvex::Team::Unassigned;
    double InstantiationTime = 0.0;   // network-clock seconds

    // The player's "T"; Unassigned without a player, without the property, or when the value is not
    // one of the teams in 8 bits (another client wrote it: refused and counted, never cast).
    static torvex::Team GetTeam(const engine::net::Player* player);
    static torvex::Team GetTeam(const std::optional<engine::net::Player>& player) {
        return GetTeam(player ? &*player : nullptr);
    }
    static torvex::Team GetLocalPlayerTeam();
    // Writes "T" only when it changes.
    static void SetLocalPlayerTeam(torvex::Team team);
    // {skin colour, network time now}: the spawn time every client measures spawn protection from.
    static engine::net::PropertyArray CreateInstantiationData(SkinColor skinColor);
    // The spawn time in data of that shape; nothing for any other shape, types or values.
    static std::optional<double> ReadInstantiationTime(const engine::net::PropertyArray& data);

    // Team values and instantiation data from other clients that were refused.
    static int RefusedTeamValues() { return *sRefusedTeamValues; }
    static int RefusedInstantiationData() { return *sRefusedInstantiationData; }

    const std::string& NickName();
    void ChangeTeamColor();
    void OnLocalSpawn() { ChangeTeamColor(); }

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Invincibility(bool isRed);
    void SetBodyMaterial(const std::shared_ptr<engine::Material>& material);
    static LabelSystem* Labels();

    engine::Handle<PawnHealth> mHealth;
    std::optional<std::string> mNickName;
    static inline engine::PerClient<engine::Handle<LabelSystem>> sLabelSystem;
    static inline engine::PerClient<int> sRefusedTeamValues{0};
    static inline engine::PerClient<int> sRefusedInstantiationData{0};
};

}  // namespace torvex
