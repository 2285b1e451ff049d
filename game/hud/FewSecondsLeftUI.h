#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace torvex {

class RoomTimer;

// The large countdown of the round's last five seconds; it sits on the object of the round clock. It
// looks every second while 8 or more are left and every 0.1 s after; at 0 the last number (1) stays.
class FewSecondsLeftUI final : public engine::Behaviour {
public:
    static constexpr int kCloseSeconds = 8;
    static constexpr int kShownSeconds = 5;
    static constexpr float kFarInterval = 1.f;   // seconds of game time
    static constexpr float kCloseInterval = 0.1f;

    engine::Handle<engine::ui::Text> _text;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown();

    engine::Handle<RoomTimer> mRoomTimer;
};

}  // namespace torvex
