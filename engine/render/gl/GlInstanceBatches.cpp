/*
 * Collects mesh copies for one pass, sorts them into batches that share a mesh and texture, and
 * draws each batch with one instanced call. Add only records; Group counts the copies per batch,
 * turns the counts into offsets and scatters the instances into sorted_, so that each batch is one
 * contiguous slice. Draw then uploads sorted_ if it changed since the last upload and DrawBatch
 * points the mesh's attributes at the slice.
 */
#include "engine/render/gl/GlInstanceBatches.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Per-instance attribute locations, after the mesh's own (0 position, 1 normal) and the effects' (2, 3).
constexpr GLuint kModelColumns = 4;   // 4..7
constexpr GLuint kMeshSize = 11;
constexpr GLuint kColor = 12;

void PointInstanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(GlInstance), reinterpret_cast<const void*>(offset));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

}  // namespace

void GlInstanceBatches::Clear() {
    added_.clear();
    batches_.clear();
    sorted_.clear();
    uploaded_ = false;
}

// Keeps the mesh's address, not a copy, so the mesh must stay in place until the batches are
// drawn.
void GlInstanceBatches::Add(const GlMesh& mesh, unsigned texture, const GlInstance& instance, float distance) {
    added_.push_back({&mesh, texture, instance, distance});
}

const std::vector<GlInstanceBatches::Batch>& GlInstanceBatches::Group(Grouping grouping) {
    batches_.clear();
    batchOf_.clear();
    // The order is about to change, so the next Draw must upload again.
    uploaded_ = false;
    for (const Added& a : added_) {
        int found = -1;
        if (grouping == Grouping::Runs) {
            // Only the latest batch can take the copy: A, B, A gives three batches here, but two
            // when grouped by key.
            if (!batches_.empty() && batches_.back().mesh == a.mesh && batches_.back().texture == a.texture)
                found = static_cast<int>(batches_.size()) - 1;
        } else {
            // Few distinct meshes and textures a frame: a linear look-up beats a map here.
            for (std::size_t b = 0; b < batches_.size(); ++b)
                if (batches_[b].mesh == a.mesh && batches_[b].texture == a.texture) {
                    found = static_cast<int>(b);
                    break;
                }
        }
        if (found < 0) {
            found = static_cast<int>(batches_.size());
            batches_.push_back({a.mesh, a.texture, 0, 0});
        }
        ++batches_[static_cast<std::size_t>(found)].count;
        batchOf_.push_back(found);
    }
    // Counts become start offsets. For copies A, B, A grouped by key, the counts 2 and 1 give
    // firsts 0 and 2, and sorted_ ends up as A, A, B.
    next_.resize(batches_.size());
    int first = 0;
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        batches_[b].first = first;
        next_[b] = first;
        first += batches_[b].count;
    }
    sorted_.resize(added_.size());
    byDistance_.resize(added_.size());
    // Starts in the order added, which the other groupings keep as it is.
    for (std::size_t i = 0; i < added_.size(); ++i) byDistance_[i] = static_cast<int>(i);
    if (grouping == Grouping::ByKeyNearestFirst)
        std::stable_sort(byDistance_.begin(), byDistance_.end(),
                         [this](int a, int b) { return added_[static_cast<std::size_t>(a)].distance < added_[static_cast<std::size_t>(b)].distance; });
    // Sorting covers all copies at once, yet walking them in that order and giving each the next
    // slot of its own batch leaves every batch nearest first.
    for (const int i : byDistance_) {
        const auto k = static_cast<std::size_t>(i);
        sorted_[static_cast<std::size_t>(next_[static_cast<std::size_t>(batchOf_[k])]++)] = added_[k].instance;
    }
    return batches_;
}

void GlInstanceBatches::Initialise() {
    if (!buffer_) glGenBuffers(1, &buffer_);
}

void GlInstanceBatches::Release() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    // Zero lets a second Release do nothing and Initialise make a new buffer.
    buffer_ = 0;
    uploaded_ = false;
}

void GlInstanceBatches::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphan and refill: the driver need not wait for the draws that read the last contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(GlInstance)), sorted_.data(), GL_STREAM_DRAW);
    uploaded_ = true;
}

void GlInstanceBatches::DrawBatch(const Batch& batch) const {
    // Attribute pointers are stored in the mesh's vertex array and capture the buffer bound at
    // that moment, so both binds come first. They are set again for each batch because its offset
    // differs.
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // GL 3.3 has no base instance, so the batch's slice is reached through the attribute offsets.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(GlInstance);
    // A mat4 attribute takes four consecutive locations, one vec4 column each; column 2 starts 32
    // bytes into the matrix.
    for (GLuint c = 0; c < 4; ++c)
        PointInstanceAttribute(kModelColumns + c, 4, base + offsetof(GlInstance, model) + c * 4 * sizeof(float));
    PointInstanceAttribute(kMeshSize, 3, base + offsetof(GlInstance, meshSize));
    PointInstanceAttribute(kColor, 4, base + offsetof(GlInstance, color));
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->count, GL_UNSIGNED_INT, nullptr, batch.count);
}

}  // namespace engine
