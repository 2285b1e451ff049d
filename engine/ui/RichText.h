#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

// One stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
};

// Splits text with colour tags into runs. Tags: <color=#rrggbb>, <color=#rrggbbaa>, the value also in
// single or double quotes, or one of the names black, blue, cyan, gray, grey, green, magenta, red, white,
// yellow; </color> closes the innermost open tag; tags nest. A tag's colour replaces the base colour's red,
// green and blue and multiplies its alpha, so fading the base colour fades coloured runs too. Anything
// that is not a well-formed tag (a stray '<', an unknown colour, an unmatched </color>) is kept as text.
class RichText {
public:
    // Reuses the vectors' and strings' storage. `plain` receives the text without tags.
    static void Parse(std::string_view text, const Color& base, std::vector<TextRun>& runs, std::string& plain);
    static std::optional<Color> ParseColorValue(std::string_view value);
};

}  // namespace engine::ui
