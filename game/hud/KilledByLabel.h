#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// In the death view: tells a suicide from a kill by someone else and names the killer ("[ BOT ]"
// offline). Read again at every enabling, so each showing of the view is current.
class KilledByLabel final : public engine::Behaviour {
public:
    static constexpr const char* kBotName = "[ BOT ]";

    engine::Handle<engine::GameObject> _goToEnableOnSuicide;
    engine::Handle<engine::GameObject> _goToEnableOnDeath;
    engine::Handle<engine::ui::Text> _killerNameText;

    void OnLocalPlayerWasKilledBy(int id);

protected:
    void OnEnable() override;
};

}  // namespace torvex
