#pragma once
#include "engine/core/LayerMask.h"

namespace torvex {

struct Layers {
    // Mask of the "Default" layer for line-of-sight casts; 0 if no layer has that name. Looked up on
    // every call (a short scan of 32 names), so it can never go stale.
    static int DefaultMask() { return engine::LayerMask::Bit(engine::LayerMask::NameToLayer("Default")); }
};

}  // namespace torvex
