#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"

namespace torvex {

// On a screen that pauses offline play while it is shown: offline, game time runs at 0.0001 while any
// such screen is enabled and at 1 once the last one closes. Not 0, so that routines waiting on game
// time still move. Online the count moves but time is left alone.
class PauseInSingleplayer final : public engine::Behaviour {
public:
    static constexpr float kPausedTimeScale = 0.0001f;

    // How many are enabled now.
    static int Count() { return *s_Count; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::PerClient<int> s_Count{0};
};

}  // namespace torvex
