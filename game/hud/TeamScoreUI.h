#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/Team.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// One score text of the match screen: the local player's team's score, or its opponent's with
// `_opponent`. The team is read at every local spawn; a score told before the first spawn finds no team.
class TeamScoreUI final : public engine::Behaviour {
public:
    bool _opponent = false;

    void OnScoreChanged(std::int32_t score, Team team);
    void OnLocalSpawn();
    Team ObservedTeam() const { return mObservedTeam; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Text* OwnText();

    Team mObservedTeam = Team::Unassigned;
    engine::Handle<engine::ui::Text> mText;
    bool mSubscribed = false;
};

}  // namespace torvex
