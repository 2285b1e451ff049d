/*
 * Registers with the AnimationSystem while enabled; Apply turns the bone part of the way from its
 * current rotation towards the target.
 */
#include "engine/anim/UpperBodyAim.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"

namespace engine {

void UpperBodyAim::OnEnable() { AnimationSystem::Current().Add(*this); }
void UpperBodyAim::OnDisable() { AnimationSystem::Current().Remove(*this); }

void UpperBodyAim::Apply() {
    if (Application::isHeadless() || !upperBody || !target) return;
    const Vector3 towards = target->position() - upperBody->position();
    // Closer than 0.0001 units there is no usable direction, so the bone keeps its pose.
    if (towards.sqrMagnitude() < 1e-8f) return;
    const Quaternion aimed = Quaternion::LookRotation(towards, upperBody->up());
    upperBody->SetRotation(Quaternion::Slerp(upperBody->rotation(), aimed, Mathf::Clamp01(weight)));
}

}  // namespace engine
