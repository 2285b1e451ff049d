/*
 * Latches a flag when a tagged animator state is entered; it stays raised until ClearFlag.
 */
#include "game/character/pawn/KinetroState.h"

namespace torvex {

void KinetroState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) {
    AnimatorStateBehaviour::OnStateEnter(animator, state, layerIndex);
    if (state.IsTag(kReloadFinishedTag)) ReloadFinished = true;
}

void KinetroState::Register() {
    // A repeated call finds the name taken and does nothing.
    if (!IsRegistered(kName)) AnimatorStateBehaviour::Register<KinetroState>(kName);
}

}  // namespace torvex
