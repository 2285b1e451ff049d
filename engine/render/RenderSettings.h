#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

// Scene-wide look of the current client: ambient light, sky and fog. Scene builders set them; they keep
// their values across scene loads until set again.
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    // The sky drawn behind everything by cameras that clear to the skybox; null for none.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static bool fog();
    static void SetFog(bool enabled);
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static float fogDensity();
    static void SetFogDensity(float density);
};

}  // namespace engine
