/*
 * Caches the parsed runs and plain text. Both getters go through Refresh, which compares the
 * public fields with copies kept from the last parse, since a direct write to those fields signals
 * nothing.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Refresh() const {
    // parsed_ forces the first pass even when the fields equal the initial copies.
    if (parsed_ && parsedRich_ == supportRichText && parsedText_ == text && parsedColor_.r == color.r &&
        parsedColor_.g == color.g && parsedColor_.b == color.b && parsedColor_.a == color.a)
        return;
    parsed_ = true;
    parsedText_ = text;
    parsedColor_ = color;
    parsedRich_ = supportRichText;
    if (supportRichText) {
        RichText::Parse(text, color, runs_, plain_);
        return;
    }
    plain_ = text;
    runs_.resize(text.empty() ? 0 : 1);
    if (!text.empty()) runs_[0] = TextRun{text, color};
}

const std::vector<TextRun>& Text::runs() const {
    Refresh();
    return runs_;
}

const std::string& Text::plainText() const {
    Refresh();
    return plain_;
}

}  // namespace engine::ui
