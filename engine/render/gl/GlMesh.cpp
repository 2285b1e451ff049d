/*
 * Puts a static triangle list on the GPU as indexed geometry and records how to draw it. Upload
 * merges the corners through PrimitiveMeshes::Indexed and stores the layout in the vertex array,
 * so drawing needs only that array and count.
 */
#include "engine/render/gl/GlMesh.h"

#include <GL/glew.h>

#include <cstddef>

namespace engine {

void GlMesh::Upload(const std::vector<MeshVertex>& triangles) {
    const IndexedTriangles indexed = PrimitiveMeshes::Indexed(triangles);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // GL copies the data during the call, so the local indexed lists may go when Upload returns.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.corners.size() * sizeof(MeshVertex)), indexed.corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The element buffer is part of the array's state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint32_t)),
                 indexed.indices.data(), GL_STATIC_DRAW);
    // Unbound so that later element buffer binds cannot alter this mesh's array.
    glBindVertexArray(0);
    count = static_cast<int>(indexed.indices.size());
    flat = indexed.flat;
}

void GlMesh::Release() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    // Zeroed names make a repeated Release harmless.
    vao = vbo = ibo = 0;
    count = 0;
    flat = false;
}

}  // namespace engine
