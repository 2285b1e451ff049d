#pragma once
#include <string>
#include <vector>

#include "engine/render/gl/UiFontAtlas.h"

struct ImGuiContext;

namespace engine::ui {
class DrawList;
}

namespace engine {

// Draws the user interface's draw list over the current framebuffer, with Dear ImGui's draw lists,
// font atlas and OpenGL 3 renderer as the drawing backend only: no ImGui widget or input is used.
// Rectangles and images are filled quads in their colour (filled images cut to their fill amount),
// texts are laid out in their rectangle (word wrap, alignment, coloured runs) at their pixel size.
class GlUiRenderer {
public:
    GlUiRenderer();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Needs a current OpenGL 3.3 context. A missing font is logged and the built-in one is used.
    bool Initialise(std::string& error);
    void Shutdown();
    // `width` and `height` are the framebuffer's pixels, which are the draw list's units.
    void Draw(const ui::DrawList& list, int width, int height);

    // One coloured piece of a laid-out text: a word with its trailing spaces, or part of one.
    struct TextPiece {
        const char* begin;
        const char* end;
        unsigned color;   // ImGui's packed colour
        float x;          // from the line's start
        float width;      // without the trailing spaces
        int line;
    };

private:
    UiFontAtlas fonts_;
    std::vector<TextPiece> pieces_;   // reused
    ImGuiContext* context_ = nullptr;
    std::vector<float> sizes_;   // text sizes of the frame, reused
};

}  // namespace engine
