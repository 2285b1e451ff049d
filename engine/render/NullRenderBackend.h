#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing, but computes what game code reads (see PrepareFrame). Nothing
// here looks at a renderer's answer, so only the renderers that game code reads are decided.
class NullRenderBackend final : public RenderBackend {
public:
    void Render() override { PrepareFrame(Deciding::TrackedRenderers); }
};

}  // namespace engine
