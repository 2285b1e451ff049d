#pragma once
#include <vector>

#include "engine/render/gl/PrimitiveMeshes.h"

namespace engine {

// The buffers and array of one static triangle list, its shared corners indexed (PrimitiveMeshes::Indexed).
// Its array also carries the per-instance attributes while GlInstanceBatches draws it. Needs a current
// context.
struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;       // indices, three per triangle
    bool flat = false;   // every triangle has one normal at all its corners

    void Upload(const std::vector<MeshVertex>& triangles);
    void Release();
};

}  // namespace engine
