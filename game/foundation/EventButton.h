#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace engine::ui {
class Button;
}

namespace torvex {

// Announces the clicks of the toolkit button beside it under a name set in the scene.
class EventButton final : public engine::Behaviour {
public:
    std::string _eventName;

    static inline engine::PerClient<engine::Event<const std::string&>> Click;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::Handle<engine::ui::Button> mButton;
};

}  // namespace torvex
