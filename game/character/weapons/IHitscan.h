#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace torvex {

// Casts the rays of weapons against the caster's own layers.
class IHitscan {
public:
    virtual ~IHitscan() = default;

    // The nearest collider on the caster's layers within `range` units, or false.
    virtual bool Cast(const engine::Ray& ray, int range, engine::RaycastHit& hit) const = 0;
    // Against every layer that rays hit by default; kept for callers outside the weapons.
    virtual bool Scan(const engine::Ray& ray, int range, engine::RaycastHit& hit) const = 0;

    // The first T on the struck collider's object or its ancestors, or null. `hit` is the nearest hit,
    // empty when nothing was struck; a hit with nothing of type T above it is still reported.
    template <typename T>
    T* Scan(const engine::Ray& ray, int range, std::optional<engine::RaycastHit>& hit) const {
        hit.reset();
        engine::RaycastHit found;
        if (!Cast(ray, range, found)) return nullptr;
        hit = found;
        return found.collider ? found.collider->gameObject().template GetComponentInParent<T>() : nullptr;
    }
};

}  // namespace torvex
