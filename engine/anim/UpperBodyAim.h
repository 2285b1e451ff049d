#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

// Bends a body's upper part towards a target point while enabled: the `upperBody` bone is turned so
// that its forward axis points at `target`, blended by `weight`. It runs after the animators have
// posed their bones, so the bend sits on top of the animation. It only changes what is drawn, so a
// headless client (no window) leaves the bones alone and nothing game code reads depends on it.
class UpperBodyAim final : public Behaviour {
public:
    Handle<Transform> upperBody;   // the spine bone that turns
    Handle<Transform> target;      // the point it looks at
    float weight = 1.f;            // 0: no bend, 1: fully towards the target

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Apply();
};

}  // namespace engine
