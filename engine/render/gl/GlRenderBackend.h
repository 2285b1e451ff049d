#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// The windowed backend: draws every enabled camera's view with OpenGL 3.3 core into the current
// context, then the user interface's draw list over it. Renderers are primitive meshes in their
// material's colour and texture, lit by the first directional light (with a shadow map around the
// world camera) and the ambient light, under a sky gradient; additive materials glow unlit over the
// rest; particles are soft round sprites, trails and decals flat coloured effects. Renderers of one
// mesh and texture go out in one instanced draw per pass; the large opaque surfaces go through a
// depth-only pass first so that what they hide is not lit, and the sky or background colour fills what
// the opaque surfaces left instead of a clear. Visibility and effects advance exactly as headless
// (PrepareFrame). At Shutdown it logs its draw calls per frame.
//
// The window layer makes the context, selects this backend with Use<GlRenderBackend>() before the
// first scene loads, calls Initialise, presents after each Engine::Step and calls Shutdown before the
// context goes. Until Initialise succeeds it draws nothing, like the null backend.
class GlRenderBackend final : public RenderBackend {
public:
    // Makes the UI's draw-list builder first, so that its Render hook runs before this one's.
    GlRenderBackend();
    ~GlRenderBackend() override;

    // Needs a current OpenGL 3.3 core context; false with `error` saying what is missing.
    bool Initialise(std::string& error);
    // Frees the GL objects; call while the context still exists.
    void Shutdown();
    bool ready() const { return device_ != nullptr; }

    void Render() override;

    // The frame drawn last, from the back buffer before it is presented: RGB rows, top row first.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) const;
    // The driver's name for itself ("llvmpipe ..." under Mesa's software renderer).
    std::string rendererName() const;
    // Draw calls of the frame drawn last, the shadow pass included.
    long long drawCallsLastFrame() const;

private:
    struct Device;   // GL objects; GL types stay in the .cpp
    // The depth of every shadow caster near `view`'s camera, seen from the sun; `lightSpace` becomes
    // the world-to-shadow-map matrix.
    void RenderShadows(const View& view, const Vector3& toLight, Matrix4x4& lightSpace);

    std::unique_ptr<Device> device_;
    long long lastFrameDrawCalls_ = 0;
};

}  // namespace engine
