#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing, but computes what game code reads (see PrepareFrame).
class NullRenderBackend final : public RenderBackend {
public:
    void Render() override { PrepareFrame(); }
};

}  // namespace engine
