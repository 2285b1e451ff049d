#pragma once
#include <string>

namespace engine {

// A linked OpenGL shader program. Needs a current context; attribute locations are fixed in the
// sources (layout qualifiers).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Release();
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace engine
