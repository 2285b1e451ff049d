/*
 * Holds one set of ambient, sky and fog values per client, starting from the defaults below; the
 * static accessors read and write the current client's set.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/PerClient.h"

namespace engine {
namespace {
struct Settings {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor = Color::gray;
    float fogDensity = 0.01f;
};
PerClient<Settings> sSettings;
}  // namespace

Color RenderSettings::ambientLight() { return sSettings->ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { sSettings->ambientLight = color; }
// Refers to the stored pointer itself, so a later SetSkybox shows through it; copy it to keep the
// old material.
const std::shared_ptr<Material>& RenderSettings::skybox() { return sSettings->skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { sSettings->skybox = std::move(material); }
bool RenderSettings::fog() { return sSettings->fog; }
void RenderSettings::SetFog(bool enabled) { sSettings->fog = enabled; }
Color RenderSettings::fogColor() { return sSettings->fogColor; }
void RenderSettings::SetFogColor(const Color& color) { sSettings->fogColor = color; }
float RenderSettings::fogDensity() { return sSettings->fogDensity; }
// Negative densities become zero: -0.5 is stored as 0, while 0.02 is kept as given.
void RenderSettings::SetFogDensity(float density) { sSettings->fogDensity = density < 0.f ? 0.f : density; }

}  // namespace engine
