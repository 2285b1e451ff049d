#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// The reload progress fill. Only its countdown state exists so far: a death stops it.
class ReloadingUI final : public engine::Behaviour {
public:
    void OnReloadingStarted(float duration) {
        mCountingDown = true;
        mDuration = duration;
    }
    void OnReloadingFinished() { mCountingDown = false; }
    void OnLocalPlayerDied() { mCountingDown = false; }

    bool IsCountingDown() const { return mCountingDown; }
    float Duration() const { return mDuration; }

private:
    bool mCountingDown = false;
    float mDuration = 0.f;
};

}  // namespace torvex
