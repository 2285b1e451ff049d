#include "engine/anim/UpperBodyAim.h"

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"

namespace engine {

void UpperBodyAim::LateUpdate() {
    if (Application::isHeadless() || !upperBody || !target) return;
    const Vector3 towards = target->position() - upperBody->position();
    if (towards.sqrMagnitude() < 1e-8f) return;
    const Quaternion aimed = Quaternion::LookRotation(towards, upperBody->up());
    upperBody->SetRotation(Quaternion::Slerp(upperBody->rotation(), aimed, Mathf::Clamp01(weight)));
}

}  // namespace engine
