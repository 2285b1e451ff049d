#pragma once
#include <vector>

#include "engine/render/gl/PrimitiveMeshes.h"

namespace engine {

// Vertex buffer and array of one static triangle list. Its array also carries the per-instance
// attributes while GlInstanceBatches draws it. Needs a current context.
struct GlMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;

    void Upload(const std::vector<MeshVertex>& vertices);
    void Release();
};

}  // namespace engine
