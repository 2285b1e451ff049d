#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Graphic;

// A coloured piece of a text command.
struct DrawRun {
    std::string_view text;
    Color color;
};

// One thing to draw, in screen pixels (origin bottom left, y up). Views (sprite, text) and the graphic
// pointer stay valid until the widget changes or is destroyed: read a list in the frame it was built.
struct DrawCommand {
    enum class Kind { Rectangle, Image, Text };

    Kind kind = Kind::Rectangle;
    // Bottom left, top left, top right, bottom right; rotation and scale applied.
    std::array<Vector2, 4> corners{};
    Color color;
    int sortingOrder = 0;   // of the root canvas
    const Graphic* graphic = nullptr;
    // Under a RectMask: only the part inside clipRect is drawn. A command wholly outside its clip
    // is left out of the list.
    bool clipped = false;
    Rect clipRect;
    // Image
    std::string_view sprite;
    bool filled = false;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    // Text
    std::string_view text;     // without markup
    float fontSize = 0.f;      // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    int firstRun = 0;
    int runCount = 0;

    // The axis-aligned box around the corners.
    Rect bounds() const;
};

// What the user interface shows in one frame, bottom first. Hidden widgets (inactive, disabled, on a
// disabled canvas, fully transparent, empty text, zero fill, masked away) are not in it.
class DrawList {
public:
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::span<const DrawRun> RunsOf(const DrawCommand& command) const;
    // The first text command whose text (without markup) is exactly / contains `text`, or nullptr.
    const DrawCommand* FindText(std::string_view text) const;
    const DrawCommand* FindTextContaining(std::string_view text) const;
    // The command drawing this graphic, or nullptr when it is not shown.
    const DrawCommand* Find(const Graphic& graphic) const;

    void Clear();
    DrawCommand& Add();
    void AddRun(DrawCommand& command, std::string_view text, const Color& color);

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawRun> runs_;
};

}  // namespace engine::ui
