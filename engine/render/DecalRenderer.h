#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

// One mark laid on a surface.
struct Decal {
    Vector3 point;
    Vector3 normal;   // unit length, pointing away from the surface
    float size = 0.f;
    std::shared_ptr<const Material> material;
    int atlasTile = 0;   // which tile of the material's texture atlas
};

// Marks on surfaces (bullet holes), kept in a pool of `maxDecals`: when it is full the oldest mark is
// replaced. Points often come from the network, so a non-finite point or normal, a zero normal or a
// size that is not positive is dropped.
class DecalRenderer final : public Behaviour {
public:
    int maxDecals = 100;

    // False when the decal was dropped.
    bool Add(const Vector3& point, const Vector3& normal, float size, std::shared_ptr<const Material> material = {},
             int atlasTile = 0);
    void Clear();
    // The pool's slots; after it fills, a new decal takes the slot of the oldest.
    const std::vector<Decal>& decals() const { return decals_; }
    int count() const { return static_cast<int>(decals_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Decal> decals_;
    std::size_t oldest_ = 0;
};

}  // namespace engine
