#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

class ProgressImage;

// The reload progress fill: a countdown over the reload's duration that a death stops.
class ReloadingUI final : public engine::Behaviour {
public:
    void OnReloadingStarted(float duration);
    void OnReloadingFinished();
    void OnLocalPlayerDied();

    bool IsCountingDown() const;

protected:
    void Awake() override;

private:
    engine::Handle<ProgressImage> mCountdown;
};

}  // namespace torvex
