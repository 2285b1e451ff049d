#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Builders of objects made at run time (networked objects, pooled bodies), registered by name before
// the first engine starts. A builder fills the root object it is given.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
};

// Builds the named template under `parent` (or at the root of the active scene) at the given world pose.
// An active result wakes before this returns; the builder's fields are set before that. Throws
// std::invalid_argument for an unknown name.
GameObject& Instantiate(std::string_view templateName, const Vector3& position = Vector3::zero,
                        const Quaternion& rotation = Quaternion::identity, Transform* parent = nullptr);

}  // namespace engine
