#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The textures that materials name ("Textures/Concrete" is assets/Textures/Concrete.png), loaded on first
// use with mipmaps and repeating, and kept until Release. A missing or unreadable file is logged once,
// naming it, and draws as plain white (the material's colour alone). Needs a current context.
class GlTextures {
public:
    // The GL texture of `name`; the white texture when it cannot be read.
    unsigned Get(const std::string& name);
    unsigned white();
    // The user interface's picture of a sprite name ("icon_Shotgun" is assets/Sprites/icon_Shotgun.png),
    // with its transparency, clamped at its edges and top row first as the interface draws it; 0 when it
    // cannot be read (logged once, naming the file), and the image then draws as its plain colour.
    unsigned GetSprite(std::string_view name);
    void Release();

    static constexpr const char* kSpriteFolder = "Sprites";

private:
    unsigned Load(const std::string& path, bool sprite);

    std::map<std::string, unsigned, std::less<>> byName_;
    std::map<std::string, unsigned, std::less<>> sprites_;
    unsigned white_ = 0;
};

}  // namespace engine
