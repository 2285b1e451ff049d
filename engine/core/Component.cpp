/*
 * Forwards the tag test to the owning object, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
