#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace torvex {

class RoomTimer;

// The round's remaining time as "mm:ss", read from the round clock every 0.2 s while enabled.
class TimeUI final : public engine::Behaviour {
public:
    static constexpr float kInterval = 0.2f;   // seconds of game time

    engine::Handle<RoomTimer> _timer;

    // 125 -> "02:05"; a negative reading shows as 0.
    static std::string Format(int secondsLeft);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Updater();

    // No value yet, so that a first reading of 0 is written too.
    std::optional<int> mLastSecondsToEnd;
    engine::Handle<engine::ui::Text> mText;
};

}  // namespace torvex
