#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

// The user interface's font, rasterised by Dear ImGui's font atlas at the pixel sizes the screen
// actually shows, so that text stays crisp whatever the window size and canvas scale: each size is
// baked once (rounded, see BakedSize) and kept until more than kMaxSizes are wanted, when the atlas
// starts again from the sizes in use. Glyphs cover Latin (with Latin-1 and Extended-A), Greek and
// Cyrillic. The font is a TrueType file of the system (DejaVu Sans from fonts-dejavu-core), found at
// run time; TORVEX_UI_FONT names another file.
class UiFontAtlas {
public:
    static constexpr int kMaxSizes = 12;

    UiFontAtlas();
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // Reads the first font file that exists. False with `error` naming the files tried; the atlas then
    // falls back to ImGui's built-in font, which has Latin letters only.
    bool Load(std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    static std::vector<std::string> CandidatePaths();
    const std::string& path() const { return path_; }

    // Bakes whichever of these sizes (pixels) are missing. True when the atlas changed, so its texture
    // must be uploaded again. Must not be called while an ImGui frame is open.
    bool Prepare(std::span<const float> pixelSizes);
    // The baked font for this size (the nearest one when it was not prepared); null before any Prepare.
    ImFont* FontFor(float pixelSize) const;
    static int BakedSize(float pixelSize);
    // Whether the font has a glyph of its own for the character (after a Prepare).
    bool Covers(unsigned codepoint) const;

    ImFontAtlas& atlas() { return *atlas_; }

private:
    void Bake(int size);

    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<unsigned char> fileData_;   // the atlas reads glyphs from it at every build
    std::string path_;
    std::vector<unsigned short> ranges_;    // zero-terminated pairs, kept alive for the atlas
    struct Baked {
        int size;
        ImFont* font;
    };
    std::vector<Baked> baked_;
};

}  // namespace engine
