#pragma once
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing, but each frame advances particles and trails and marks every
// renderer whose world box lies inside the frustum of an enabled camera (between its near and far
// planes, on a layer of its culling mask) as visible. No allocation once the camera count is stable.
class NullRenderBackend final : public RenderBackend {
public:
    void Render() override;

private:
    struct View {
        Frustum frustum;
        int cullingMask = 0;
    };
    std::vector<View> views_;   // reused every frame
};

}  // namespace engine
