#pragma once
#include <string_view>

namespace engine {

// The state a layer of an Animator is in. The names point into the controller, which the animator
// keeps alive at least until its next frame.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    int nameHash = 0;
    int tagHash = 0;
    float length = 0.f;           // seconds
    float normalizedTime = 0.f;   // time in the state / length; grows past 1 while a loop repeats

    bool IsName(std::string_view n) const { return name == n; }
    bool IsTag(std::string_view t) const { return tag == t; }
};

}  // namespace engine
