#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// The windowed backend: draws every enabled camera's view with OpenGL 3.3 core into the current
// context, then the user interface's draw list over it. Renderers are primitive meshes in their
// material's colour lit by the first directional light and the ambient light; particles, trails and
// decals are flat coloured effects. Visibility and effects advance exactly as headless (PrepareFrame).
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

private:
    struct Device;   // GL objects; GL types stay in the .cpp
    std::unique_ptr<Device> device_;
};

}  // namespace engine
