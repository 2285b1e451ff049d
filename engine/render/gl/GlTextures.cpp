/*
 * Turns PNG files into OpenGL textures on first request and hands out their ids from two caches
 * keyed by name, one for surfaces and one for sprites. Both fill through Load, whose 0 for an
 * unreadable file is cached too, so that file is tried and logged once until Release. Get replaces
 * the 0 with a shared white texel, while GetSprite passes it to the caller. A current GL context
 * is needed throughout, and a first request changes the GL_TEXTURE_2D binding.
 */
#include "engine/render/gl/GlTextures.h"

#include <GL/glew.h>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

unsigned GlTextures::white() {
    if (white_) return white_;
    const unsigned char pixel[3] = {255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

unsigned GlTextures::Get(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second ? it->second : white();
    const unsigned texture = Load(Resources::root() + "/" + name + ".png", false);
    // Stores the 0 of a failed load, not the white id, so white_ stays that texture's sole owner.
    byName_.emplace(name, texture);
    return texture ? texture : white();
}

// A surface texture repeats, bottom row first as OpenGL counts; a sprite keeps its transparency, is
// clamped at its edges and keeps its top row first, as the interface's texture coordinates run.
unsigned GlTextures::Load(const std::string& path, bool sprite) {
    int width = 0, height = 0, channels = 0;
    // The flip flag is global to stb_image, so it is set before every load.
    stbi_set_flip_vertically_on_load(sprite ? 0 : 1);
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, sprite ? 4 : 3);
    if (!pixels) {
        Log::Error(std::string(sprite ? "sprite " : "texture ") + path + " could not be read: " +
                   (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed: an RGB row 5 pixels wide is 15 bytes, but GL's default alignment of
    // 4 would step 16 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, sprite ? GL_RGBA8 : GL_RGB8, width, height, 0, sprite ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 pixels);
    stbi_image_free(pixels);
    // The minifying filter below samples mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = sprite ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

unsigned GlTextures::GetSprite(std::string_view name) {
    // Looked up every frame for every image: a known name costs no allocation.
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    const unsigned texture = Load(Resources::root() + "/" + kSpriteFolder + "/" + std::string(name) + ".png", true);
    sprites_.emplace(std::string(name), texture);
    return texture;
}

// Ids handed out earlier become invalid; emptied caches and a zero white_ let later requests load
// afresh.
void GlTextures::Release() {
    for (auto& [name, texture] : byName_)
        if (texture) glDeleteTextures(1, &texture);
    byName_.clear();
    for (auto& [name, texture] : sprites_)
        if (texture) glDeleteTextures(1, &texture);
    sprites_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace engine
