#pragma once
#include <vector>

#include "engine/render/gl/GlMesh.h"

namespace engine {

// What one drawn copy of a mesh needs, laid out as the lit and depth shaders read it per instance
// (column-major matrices).
struct GlInstance {
    float model[16];
    float meshSize[3];
    float color[4];
};

// Draws many copies of the same few meshes in few calls: the copies of one mesh and texture go into
// one instanced draw, their matrices and colours in a shared instance buffer. A character figure is
// some thirty boxes and spheres, so this turns hundreds of draws a frame into a handful.
//
// Fill with Add, then Group, then Draw. Storage is reused from frame to frame.
class GlInstanceBatches {
public:
    enum class Grouping {
        ByKey,   // every copy of a mesh and texture in one draw: for passes where order does not show
        Runs,    // only neighbours merge, so blended surfaces keep their order
        ByKeyNearestFirst,   // as ByKey, each draw's copies nearest first (by the `distance` given to Add),
                             // so that the depth test spares the shading of what nearer copies hide
    };
    struct Batch {
        const GlMesh* mesh = nullptr;
        unsigned texture = 0;   // 0: untextured
        int first = 0;          // into instances()
        int count = 0;
    };

    void Clear();
    void Add(const GlMesh& mesh, unsigned texture, const GlInstance& instance, float distance = 0.f);
    bool empty() const { return added_.empty(); }

    // Orders the instances by batch (batches in the order their first copy was added, copies in the
    // order added) and returns the batches.
    const std::vector<Batch>& Group(Grouping grouping);
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<GlInstance>& instances() const { return sorted_; }

    // GL side: Initialise makes the instance buffer, Draw uploads the grouped instances (once per Group,
    // however often they are drawn) and issues one instanced draw per batch, calling `before(batch)`
    // first to set the batch's own state. Returns the draw calls made. Needs a current context and the
    // program already in use.
    void Initialise();
    void Release();
    template <class Before>
    int Draw(Before&& before) {
        if (batches_.empty()) return 0;
        if (!uploaded_) Upload();
        for (const Batch& batch : batches_) {
            before(batch);
            DrawBatch(batch);
        }
        return static_cast<int>(batches_.size());
    }

private:
    struct Added {
        const GlMesh* mesh;
        unsigned texture;
        GlInstance instance;
        float distance;
    };
    void Upload();
    void DrawBatch(const Batch& batch) const;

    std::vector<Added> added_;
    std::vector<Batch> batches_;
    std::vector<int> batchOf_;      // batch index of each added copy
    std::vector<int> next_;         // next free slot of each batch while scattering
    std::vector<GlInstance> sorted_;
    std::vector<int> byDistance_;   // indices into added_, for ByKeyNearestFirst
    unsigned buffer_ = 0;
    bool uploaded_ = false;
};

}  // namespace engine
