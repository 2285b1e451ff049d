#pragma once

namespace torvex {

// The templates of a pawn: the networked root "pwn" (network view and PawnController) and the pooled
// body that PawnPool builds (collider, renderers and the pawn components, in the order their hooks run).
struct PawnTemplates {
    static constexpr const char* kBodyTemplate = "PawnBody";
    static constexpr float kEyeHeight = 1.6f;
    // The body's capsule, pivot at the feet; the navigation mesh is built for the same size.
    static constexpr float kBodyRadius = 0.4f;
    static constexpr float kBodyHeight = 1.8f;

    // Before the first engine starts.
    static void Register();
};

}  // namespace torvex
