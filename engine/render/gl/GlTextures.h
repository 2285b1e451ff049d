#pragma once
#include <map>
#include <string>

namespace engine {

// The textures that materials name ("Textures/Concrete" is assets/Textures/Concrete.png), loaded on first
// use with mipmaps and repeating, and kept until Release. A missing or unreadable file is logged once,
// naming it, and draws as plain white (the material's colour alone). Needs a current context.
class GlTextures {
public:
    // The GL texture of `name`; the white texture when it cannot be read.
    unsigned Get(const std::string& name);
    unsigned white();
    void Release();

private:
    unsigned Load(const std::string& path);

    std::map<std::string, unsigned, std::less<>> byName_;
    unsigned white_ = 0;
};

}  // namespace engine
