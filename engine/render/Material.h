#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// What a surface looks like: a tint and an optional texture, named by the texture's asset path (a PNG
// under assets/, "Textures/Concrete", multiplied with the tint and repeated every 2 m of the shape's own
// size, so a wall and a crate of one material show the same grain). Shared
// between renderers through a shared_ptr; Renderer::material() makes a private copy when one is edited.
class Material {
public:
    Material() = default;
    explicit Material(std::string name_, Color color_ = Color::white, std::optional<std::string> texture_ = {})
        : name(std::move(name_)), color(color_), texture(std::move(texture_)) {}

    std::string name = "Default";
    Color color = Color::white;
    std::optional<std::string> texture;
    // Unlit and added onto what lies behind (flashes, sparks): its colour is light, not a surface.
    bool additive = false;
};

}  // namespace engine
