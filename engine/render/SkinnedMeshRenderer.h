#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws an animated body. Its own type (not a MeshRenderer) so that lookups of either kind find only
// their own; the headless shape is a primitive mesh like MeshRenderer's.
class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh mesh;

protected:
    Bounds localBounds() const override { return mesh.bounds(); }
};

}  // namespace engine
