/*
 * Reads a TrueType file into memory and bakes it into one ImGui atlas at the pixel sizes that
 * texts ask for. Loading a file discards the earlier bakes, so Prepare has to run before FontFor
 * can give a font again. Prepare returns true when it has rebuilt the atlas, and the renderer must
 * then replace its font texture. With no file loaded, ImGui's built-in font is baked instead.
 */
#include "engine/render/gl/UiFontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Basic Latin, Latin-1 Supplement, Latin Extended-A, Greek and Coptic, Cyrillic, general punctuation
// (dashes, quotes, ellipsis) and the euro sign.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};

}  // namespace

UiFontAtlas::UiFontAtlas() : atlas_(std::make_unique<ImFontAtlas>()), ranges_(std::begin(kRanges), std::end(kRanges)) {}

UiFontAtlas::~UiFontAtlas() = default;

std::vector<std::string> UiFontAtlas::CandidatePaths() {
    std::vector<std::string> paths;
    // An empty variable counts as unset; otherwise its path is tried before the system ones.
    if (const char* own = std::getenv("TORVEX_UI_FONT"); own && *own) paths.emplace_back(own);
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    paths.emplace_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
    paths.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    return paths;
}

bool UiFontAtlas::Load(std::string& error) {
    std::string tried;
    for (const std::string& candidate : CandidatePaths()) {
        std::string problem;
        if (LoadFile(candidate, problem)) return true;
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    error = "no user-interface font found (tried " + tried + "; install fonts-dejavu-core)";
    return false;
}

bool UiFontAtlas::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " is missing";
        return false;
    }
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12) {
        error = path + " is not a TrueType font";
        return false;
    }
    // Reached only once the file is read, so a failed load leaves the current font usable. The
    // baked entries point at fonts the atlas owns, so both are cleared together.
    fileData_ = std::move(bytes);
    path_ = path;
    atlas_->Clear();
    baked_.clear();
    return true;
}

// For example 20.4 gives 20, 45 gives 44 and 38 gives 40. NaN and infinities become 16 before the
// clamp, which would let a NaN through to the rounding.
int UiFontAtlas::BakedSize(float pixelSize) {
    // Whole pixels up to 32, then steps of 4: at most a few percent of scaling between baked and shown.
    const float clamped = std::clamp(std::isfinite(pixelSize) ? pixelSize : 16.f, 6.f, 256.f);
    const int whole = static_cast<int>(std::lround(clamped));
    return whole <= 32 ? whole : static_cast<int>(std::lround(clamped / 4.f)) * 4;
}

void UiFontAtlas::Bake(int size) {
    ImFont* font = nullptr;
    if (fileData_.empty()) {
        ImFontConfig config;
        config.SizePixels = static_cast<float>(size);
        font = atlas_->AddFontDefault(&config);
    } else {
        ImFontConfig config;
        // The bytes belong to fileData_ and serve every baked size, so the atlas must not free
        // them.
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 1;   // baked at the size shown, so no sub-pixel positions are needed
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font = atlas_->AddFontFromMemoryTTF(fileData_.data(), static_cast<int>(fileData_.size()), static_cast<float>(size),
                                            &config, reinterpret_cast<const ImWchar*>(ranges_.data()));
    }
    baked_.push_back({size, font});
}

bool UiFontAtlas::Prepare(std::span<const float> pixelSizes) {
    auto isBaked = [this](int size) {
        return std::any_of(baked_.begin(), baked_.end(), [size](const Baked& b) { return b.size == size; });
    };
    std::vector<int> wanted;   // distinct, in order of first use
    for (float s : pixelSizes) {
        const int size = BakedSize(s);
        if (std::find(wanted.begin(), wanted.end(), size) == wanted.end()) wanted.push_back(size);
    }
    // The first call may name no sizes; baking one anyway leaves FontFor with something to return.
    if (wanted.empty() && baked_.empty()) wanted.push_back(16);
    std::vector<int> missing;
    for (int size : wanted)
        if (!isBaked(size)) missing.push_back(size);
    if (missing.empty()) return false;
    if (baked_.size() + missing.size() > static_cast<std::size_t>(kMaxSizes)) {
        // Too many sizes: start again from the first ones in use now, unless that is what is baked.
        if (wanted.size() > static_cast<std::size_t>(kMaxSizes)) wanted.resize(static_cast<std::size_t>(kMaxSizes));
        // A frame with too many sizes is cut to the same list each time; without this check it
        // would rebuild the atlas on every call.
        if (std::all_of(wanted.begin(), wanted.end(), isBaked)) return false;
        atlas_->Clear();
        baked_.clear();
        // Clearing dropped the wanted sizes that were already baked too, so all of them are baked
        // again.
        missing = wanted;
    }
    for (int size : missing) Bake(size);
    atlas_->Build();
    return true;
}

// The nearest baked size, the earlier one on a tie. The pointer lasts only until the atlas is next
// cleared.
ImFont* UiFontAtlas::FontFor(float pixelSize) const {
    if (baked_.empty()) return nullptr;
    const int want = BakedSize(pixelSize);
    const Baked* best = &baked_.front();
    for (const Baked& b : baked_)
        if (std::abs(b.size - want) < std::abs(best->size - want)) best = &b;
    return best->font;
}

// Any baked font can answer, since all share one source. Larger codepoints are refused because a
// 16-bit ImWchar would turn 0x10041 into 0x41, the letter A.
bool UiFontAtlas::Covers(unsigned codepoint) const {
    if (baked_.empty() || codepoint > 0xFFFF) return false;
    return baked_.front().font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

}  // namespace engine
