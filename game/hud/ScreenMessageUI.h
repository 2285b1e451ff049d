#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// One message at a time for 2 s of game time; a new message replaces the one on show at once.
class ScreenMessageUI final : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.f;
    static constexpr float kIdleInterval = 0.5f;

    engine::Handle<engine::ui::Text> _text;

    // Ignored when empty or while the component is disabled.
    void ShowMessage(const std::string& message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Showing();
    void SetText(const std::string& text);

    bool mDirty = false;
    std::string mMessage;
};

}  // namespace torvex
