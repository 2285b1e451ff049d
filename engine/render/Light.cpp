/*
 * Keeps the light listed in the render backend while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderBackend.h"

namespace engine {

void Light::OnEnable() { RenderBackend::Current().Add(*this); }
void Light::OnDisable() { RenderBackend::Current().Remove(*this); }

}  // namespace engine
