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
    const unsigned texture = Load(Resources::root() + "/" + name + ".png");
    byName_.emplace(name, texture);
    return texture ? texture : white();
}

unsigned GlTextures::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!pixels) {
        Log::Error("texture " + path + " could not be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void GlTextures::Release() {
    for (auto& [name, texture] : byName_)
        if (texture) glDeleteTextures(1, &texture);
    byName_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace engine
