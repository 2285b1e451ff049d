#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a primitive mesh with the renderer's material.
class MeshRenderer final : public Renderer {
public:
    Mesh mesh;

protected:
    Bounds localBounds() const override { return mesh.bounds(); }
};

}  // namespace engine
