#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Canvas;
}

namespace torvex {

// Shows the "service full" notice when an established connection ends because the service's limit of
// concurrent users was reached (32757) or the server's user limit dropped this client (1042). Hidden
// when enabled; nothing hides it again while the component stays enabled.
class QuorelServersFullCheck final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Canvas> ccuReachedCanvas;

    // The handler of QuorelCallbacks::ConnectionFailureWithCause.
    void OnFailure(int cause);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNotice(bool shown);
};

}  // namespace torvex
