#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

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
    // changes: the visibility pass asks it of every renderer every frame, and most never move.
    virtual Bounds bounds() const;
    // The object's pose in the world as one matrix (position, rotation and lossy scale).
    Matrix4x4 localToWorldMatrix() const;
    bool isVisible() const { return visible_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Box around what is drawn in the object's own space.
    virtual Bounds localBounds() const { return {}; }

private:
    friend class RenderBackend;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool visible_ = false;
    mutable bool boundsCached_ = false;
    mutable unsigned boundsVersion_ = 0;
    mutable Bounds cachedLocalBounds_;
    mutable Bounds cachedBounds_;
};

}  // namespace engine
