#pragma once
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class Animator;
class ClipPlayer;
class UpperBodyAim;

// Advances the animation of one client once per frame, after the late steps (so parameters and clips
// set anywhere in the frame count in it): every enabled Animator takes its transitions and poses its
// bones, every enabled UpperBodyAim bends its bone on top, then every enabled ClipPlayer writes its
// keyframed pose. Components add themselves while enabled.
class AnimationSystem final : public EngineService {
public:
    static AnimationSystem& Current();

    void Add(Animator& animator) { AddTo(animators_, &animator); }
    void Remove(Animator& animator) { RemoveFrom(animators_, &animator); }
    void Add(ClipPlayer& player) { AddTo(players_, &player); }
    void Remove(ClipPlayer& player) { RemoveFrom(players_, &player); }
    void Add(UpperBodyAim& aim) { AddTo(aims_, &aim); }
    void Remove(UpperBodyAim& aim) { RemoveFrom(aims_, &aim); }

    void AfterLateUpdate() override;

private:
    template <class T>
    void AddTo(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }
    // While the lists are walked an entry is only blanked, so that callbacks may enable and disable
    // components safely; blanks are swept afterwards.
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == item) {
                if (walking_) *it = nullptr;
                else list.erase(it);
                return;
            }
    }

    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    std::vector<UpperBodyAim*> aims_;
    bool walking_ = false;
};

}  // namespace engine
