#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A text element. With supportRichText the content's colour tags colour its runs (see RichText).
class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 14;   // in canvas units; the draw list gives pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;

    // The content split into coloured runs, and without its tags. Parsed again only after the content or
    // the colour changed.
    const std::vector<TextRun>& runs() const;
    const std::string& plainText() const;

private:
    void Refresh() const;

    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
    mutable std::string plain_;
};

}  // namespace engine::ui
