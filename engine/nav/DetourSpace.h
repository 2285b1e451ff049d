#pragma once
// Internal to engine/nav: the one place where engine space meets Recast/Detour space.
//
// The engine is left-handed with Y up and +Z forward; Recast/Detour is right-handed with Y up. Mirroring
// Z maps one onto the other (X and Y stay), which also reverses the turning sense of every triangle and
// horizontal angle. Positions and directions go through these two functions and nowhere else.
#include "engine/math/Vector3.h"

namespace engine {

struct DetourSpace {
    static void ToDetour(const Vector3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = -v.z;
    }
    static Vector3 ToEngine(const float* v) { return {v[0], v[1], -v[2]}; }
};

}  // namespace engine
