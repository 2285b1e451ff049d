#pragma once
#include "engine/math/Mathf.h"

namespace torvex {

struct MathUtils {
    // Two decimals. The product is a float on purpose and halves go to the even neighbour, so
    // 0.125 -> 0.12, 0.115 -> 0.12 and 0.145 -> 0.14.
    static float Round2(float value) {
        const float hundredths = value * 100.f;
        return engine::Mathf::Round(hundredths) / 100.f;
    }
};

}  // namespace torvex
