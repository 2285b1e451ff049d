/*
 * Runs the frame's three animation passes over the registered components, each pass working on
 * what the one before it left.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/UpperBodyAim.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() { return Engine::Current().Service<AnimationSystem>(); }

void AnimationSystem::AfterLateUpdate() {
    // Makes Remove blank a slot instead of erasing it, so the indices below stay valid; the flag
    // must drop before the blanks are swept.
    walking_ = true;
    const float dt = Time::deltaTime();
    // Indices, not iterators: an animator enabled by a state behaviour is appended and runs this frame.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]; a && !a->destroyed()) a->Advance(dt);
    for (std::size_t i = 0; i < aims_.size(); ++i)
        if (UpperBodyAim* a = aims_[i]; a && !a->destroyed()) a->Apply();
    // Players are posed from the absolute clock, not from the frame's delta.
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (ClipPlayer* p = players_[i]; p && !p->destroyed()) p->ApplyPose(now);
    walking_ = false;
    std::erase(animators_, nullptr);
    std::erase(players_, nullptr);
    std::erase(aims_, nullptr);
}

}  // namespace engine
