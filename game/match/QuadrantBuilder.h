#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace torvex {

// A level-building tool: a map is laid out as one quarter and the other three are made from it,
// mirrored, with the second half's spawn points given to Beta. Nothing in the running game calls it.
//
// Objects here are made by their builders, not copied, so a copy of the quarter is the template it
// was built from (`objTemplate`), placed at the pose of the quarter in the scene (`obj`).
class QuadrantBuilder final : public engine::Behaviour {
public:
    static constexpr std::array<const char*, 4> kCopyNames{"[auto q1]", "[auto q2]", "[auto q3]", "[auto q4]"};

    engine::Handle<engine::GameObject> obj;   // the hand-built quarter
    std::string objTemplate;                 // the template that builds it
    float offsetX = 0.f;
    float offsetZ = 0.f;

    // Destroys every object named after a copy.
    void ClearQuadrants();
    // Clears, then makes "[auto q1]" (moved by offsetX, mirrored in x), "[auto q2]" (moved by offsetZ,
    // mirrored in z, Beta's) and "[auto q3]" (moved by both, mirrored in both, Beta's). Nothing without
    // a quarter or a template.
    void BuildQuadrants();

private:
    void BuildCopy(int copy);
};

}  // namespace torvex
