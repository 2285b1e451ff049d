#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/UiFontAtlas.h"

struct ImGuiContext;

namespace engine::ui {
class DrawList;
struct DrawCommand;
}

namespace engine {

// Draws the user interface's draw list over the current framebuffer, with Dear ImGui's draw lists,
// font atlas and OpenGL 3 renderer as the drawing backend only: no ImGui widget or input is used.
// Rectangles are filled quads in their colour; images with a sprite are textured quads tinted by their
// colour, without one filled quads (filled images cut to their fill amount; a radial fill draws its
// colour alone), texts are laid out in their rectangle (word wrap, alignment, coloured runs) at their pixel size.
class GlUiRenderer {
public:
    GlUiRenderer();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Needs a current OpenGL 3.3 context. A missing font is logged and the built-in one is used.
    bool Initialise(std::string& error);
    void Shutdown();
    // `width` and `height` are the framebuffer's pixels, which are the draw list's units. Only the
    // commands of root canvases with a sortingOrder in [lowestOrder, highestOrder] are drawn, so that a
    // camera can draw between two canvases.
    void Draw(const ui::DrawList& list, int width, int height, int lowestOrder = INT_MIN, int highestOrder = INT_MAX);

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
    // The texture of an image command's sprite; 0 for other commands, a radial fill and a picture that
    // cannot be read, which draw as plain colour.
    unsigned SpriteOf(const ui::DrawCommand& c);

    UiFontAtlas fonts_;
    GlTextures sprites_;
    std::vector<TextPiece> pieces_;   // reused
    ImGuiContext* context_ = nullptr;
    std::vector<float> sizes_;   // text sizes of the frame, reused
};

}  // namespace engine
