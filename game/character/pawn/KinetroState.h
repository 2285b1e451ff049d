#pragma once
#include "engine/anim/AnimatorStateBehaviour.h"

namespace torvex {

// Attached to animator states: raises a flag when a state tagged "ReloadFinished" is entered.
class KinetroState final : public engine::AnimatorStateBehaviour {
public:
    static constexpr const char* kName = "KinetroState";
    static constexpr const char* kReloadFinishedTag = "ReloadFinished";

    bool ReloadFinished = false;
    void ClearFlag() { ReloadFinished = false; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;

    // Makes the name usable in controller files; before the first engine starts.
    static void Register();
};

}  // namespace torvex
