#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

class RenderBackend;

// Base of everything that draws something for an object. While enabled it is known to the render
// backend, which marks it visible when an enabled camera saw it in the last rendered frame.
class Renderer : public Behaviour {
public:
    // The material this renderer shares with others (null when it has none); editing it changes every
    // renderer that shares it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one, so edits stay local.
    Material& material();
    void SetMaterial(const Material& material);

    // World-space box around what is drawn. Kept until the transform's world pose or the local box
    // changes: the visibility pass asks it of every renderer it decides every frame, and most never move.
    virtual Bounds bounds() const;
    // The object's pose in the world as one matrix (position, rotation and lossy scale).
    Matrix4x4 localToWorldMatrix() const;
    // Seen by an enabled camera in the last rendered frame. A backend that draws nothing decides this
    // only for renderers someone reads (TrackVisibility, or an earlier read); a first read of one it
    // passed over answers for where the renderer is now, against that frame's views.
    bool isVisible() const {
        if (!tracked_) FirstRead();
        return visible_;
    }
    // Has every rendered frame decide isVisible() from now on, also where nothing is drawn. Readers that
    // follow a renderer across frames call it before the frames whose answers they read.
    void TrackVisibility() {
        if (!tracked_) FirstRead();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Box around what is drawn in the object's own space.
    virtual Bounds localBounds() const { return {}; }

private:
    friend class RenderBackend;
    friend class RendererGroup;
    void FirstRead() const;

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    mutable bool visible_ = false;
    mutable bool tracked_ = false;
    // The last pass left visible_ undecided (untracked, nothing drawn): a first read decides it.
    mutable bool passedOver_ = false;
    RenderBackend* backend_ = nullptr;   // the one this renderer joined when enabled
    // The pass of this frame number decided the renderer's whole group at once: outside every view when
    // groupSeenLayers_ is 0, else inside every view of those layers.
    int groupFrame_ = -1;
    int groupSeenLayers_ = 0;
    mutable bool boundsCached_ = false;
    mutable unsigned boundsVersion_ = 0;
    mutable Bounds cachedLocalBounds_;
    mutable Bounds cachedBounds_;
};

}  // namespace engine
