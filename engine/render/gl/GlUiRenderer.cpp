#include "engine/render/gl/GlUiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

using ui::DrawCommand;

// Screen pixels (origin bottom left, y up) to ImGui's (origin top left, y down).
struct Flip {
    float height;
    ImVec2 operator()(const Vector2& p) const { return {p.x, height - p.y}; }
};

ImU32 ToImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// A point of the command's rectangle from coordinates 0..1 along its bottom edge (u) and left edge (v);
// the corners of a rotated rectangle make a parallelogram, so this is exact.
Vector2 Local(const DrawCommand& c, float u, float v) {
    const Vector2 bl = c.corners[0];
    return bl + (c.corners[3] - bl) * u + (c.corners[1] - bl) * v;
}

void DrawRadialFill(ImDrawList& dl, const DrawCommand& c, const Flip& flip, ImU32 color) {
    constexpr int kSegments = 64;   // over a whole turn
    static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};   // bottom, right, top, left
    const float start = kStart[std::clamp(c.fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep = c.fillAmount * 2.f * Mathf::PI * (c.fillClockwise ? -1.f : 1.f);
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * c.fillAmount)));
    // The direction at an angle, stretched until it meets the edge of the unit square around the centre.
    auto edgePoint = [&](float angle) {
        const float x = std::cos(angle), y = std::sin(angle);
        const float reach = 0.5f / std::max(std::abs(x), std::abs(y));
        return flip(Local(c, 0.5f + x * reach, 0.5f + y * reach));
    };
    const ImVec2 centre = flip(Local(c, 0.5f, 0.5f));
    // Anti-aliased fill would fringe every wedge and show seams between them.
    const ImDrawListFlags flags = dl.Flags;
    dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 previous = edgePoint(start);
    for (int i = 1; i <= steps; ++i) {
        const ImVec2 next = edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        dl.AddTriangleFilled(centre, previous, next, color);
        previous = next;
    }
    dl.Flags = flags;
}

// A sprite's texture over the kept part of the image: u across, v up the rectangle; the picture's
// texture coordinates run down from its top row.
void DrawSprite(ImDrawList& dl, const DrawCommand& c, const Flip& flip, unsigned texture) {
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
    if (c.filled && c.fillAmount < 1.f) {
        const float t = c.fillAmount;
        const float from = c.fillOrigin == 1 ? 1.f - t : 0.f, to = c.fillOrigin == 1 ? 1.f : t;
        if (c.fillMethod == ui::Image::FillMethod::Horizontal) u0 = from, u1 = to;
        else v0 = from, v1 = to;
    }
    const ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    dl.AddImageQuad(id, flip(Local(c, u0, v1)), flip(Local(c, u1, v1)), flip(Local(c, u1, v0)), flip(Local(c, u0, v0)),
                    ImVec2(u0, 1.f - v1), ImVec2(u1, 1.f - v1), ImVec2(u1, 1.f - v0), ImVec2(u0, 1.f - v0), ToImGui(c.color));
}

void DrawShape(ImDrawList& dl, const DrawCommand& c, const Flip& flip) {
    const ImU32 color = ToImGui(c.color);
    if (!c.filled || c.fillAmount >= 1.f) {
        dl.AddQuadFilled(flip(c.corners[0]), flip(c.corners[1]), flip(c.corners[2]), flip(c.corners[3]), color);
        return;
    }
    const float t = c.fillAmount;
    using Method = ui::Image::FillMethod;
    if (c.fillMethod == Method::Radial360) {
        DrawRadialFill(dl, c, flip, color);
        return;
    }
    // The kept part as a range of u (horizontal) or v (vertical), from the origin's side.
    const float from = c.fillOrigin == 1 ? 1.f - t : 0.f, to = c.fillOrigin == 1 ? 1.f : t;
    if (c.fillMethod == Method::Horizontal)
        dl.AddQuadFilled(flip(Local(c, from, 0.f)), flip(Local(c, from, 1.f)), flip(Local(c, to, 1.f)),
                         flip(Local(c, to, 0.f)), color);
    else
        dl.AddQuadFilled(flip(Local(c, 0.f, from)), flip(Local(c, 0.f, to)), flip(Local(c, 1.f, to)),
                         flip(Local(c, 1.f, from)), color);
}

using Piece = GlUiRenderer::TextPiece;

// Greedy word wrap of the runs into the box width, then alignment of the lines in the box. Texts are
// drawn upright (a rotated text keeps its box but not its slant).
void DrawText(ImDrawList& dl, const ui::DrawList& list, const DrawCommand& c, const Flip& flip, ImFont& font,
              std::vector<Piece>& pieces) {
    const float size = c.fontSize;
    const Rect box = c.bounds();
    const float maxWidth = box.width;
    pieces.clear();
    float x = 0.f;
    int line = 0;
    for (const ui::DrawRun& run : list.RunsOf(c)) {
        const ImU32 color = ToImGui(run.color * Color(1.f, 1.f, 1.f, c.color.a));
        const char* p = run.text.data();
        const char* const end = p + run.text.size();
        while (p < end) {
            if (*p == '\n') {
                ++line;
                x = 0.f;
                ++p;
                continue;
            }
            const char* wordEnd = p;
            while (wordEnd < end && *wordEnd != ' ' && *wordEnd != '\n') ++wordEnd;
            const char* spacesEnd = wordEnd;
            while (spacesEnd < end && *spacesEnd == ' ') ++spacesEnd;
            const float wordWidth = font.CalcTextSizeA(size, FLT_MAX, 0.f, p, wordEnd).x;
            if (x > 0.f && x + wordWidth > maxWidth + 0.5f) {
                ++line;
                x = 0.f;
            }
            const float width = font.CalcTextSizeA(size, FLT_MAX, 0.f, p, spacesEnd).x;
            pieces.push_back({p, spacesEnd, color, x, wordWidth, line});
            x += width;
            p = spacesEnd;
        }
    }
    if (pieces.empty()) return;
    const int lines = line + 1;
    const float lineHeight = size;
    const float textHeight = lineHeight * static_cast<float>(lines);

    const int anchor = static_cast<int>(c.alignment);
    const int column = anchor % 3, row = anchor / 3;   // 0 left/upper, 1 centre/middle, 2 right/lower
    const float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + textHeight * 0.5f : box.yMin() + textHeight;
    // Line widths without trailing spaces.
    std::array<float, 64> smallWidths{};
    std::vector<float> bigWidths;
    float* widths = smallWidths.data();
    if (lines > static_cast<int>(smallWidths.size())) {
        bigWidths.assign(static_cast<std::size_t>(lines), 0.f);
        widths = bigWidths.data();
    }
    for (const Piece& piece : pieces) widths[piece.line] = std::max(widths[piece.line], piece.x + piece.width);
    for (const Piece& piece : pieces) {
        const float lineWidth = widths[piece.line];
        const float left = column == 0 ? box.xMin() : column == 1 ? box.center().x - lineWidth * 0.5f : box.xMax() - lineWidth;
        const Vector2 topLeft(left + piece.x, top - lineHeight * static_cast<float>(piece.line));
        const ImVec2 at = flip(topLeft);
        dl.AddText(&font, size, ImVec2(std::round(at.x), std::round(at.y)), piece.color, piece.begin, piece.end);
    }
}

}  // namespace

GlUiRenderer::GlUiRenderer() = default;

GlUiRenderer::~GlUiRenderer() { Shutdown(); }

bool GlUiRenderer::Initialise(std::string& error) {
    if (context_) return true;
    std::string fontProblem;
    if (!fonts_.Load(fontProblem)) Log::Error("user interface: " + fontProblem);
    fonts_.Prepare({});
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&fonts_.atlas());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // no settings file: no ImGui window is ever shown
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the user interface's OpenGL renderer could not start";
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        ImGui::SetCurrentContext(previous);
        return false;
    }
    ImGui::SetCurrentContext(previous);
    return true;
}

unsigned GlUiRenderer::SpriteOf(const ui::DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Image || c.sprite.empty()) return 0;
    if (c.filled && c.fillAmount < 1.f && c.fillMethod == ui::Image::FillMethod::Radial360) return 0;
    return sprites_.GetSprite(c.sprite);
}

void GlUiRenderer::Shutdown() {
    if (!context_) return;
    sprites_.Release();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void GlUiRenderer::Draw(const ui::DrawList& list, int width, int height, int lowestOrder, int highestOrder) {
    if (!context_ || width <= 0 || height <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);

    sizes_.clear();
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Text) sizes_.push_back(c.fontSize);
    ImGui_ImplOpenGL3_NewFrame();   // makes the renderer's objects on first use
    if (fonts_.Prepare(sizes_)) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    io.DeltaTime = 1.f / 60.f;
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const Flip flip{static_cast<float>(height)};
    for (const DrawCommand& c : list.commands()) {
        if (c.sortingOrder < lowestOrder || c.sortingOrder > highestOrder) continue;
        // A masked command draws through a scissor rectangle (ImGui's clip rectangle, top-left origin).
        if (c.clipped)
            dl.PushClipRect(ImVec2(c.clipRect.xMin(), flip.height - c.clipRect.yMax()),
                            ImVec2(c.clipRect.xMax(), flip.height - c.clipRect.yMin()), true);
        if (c.kind == DrawCommand::Kind::Text) {
            if (ImFont* font = fonts_.FontFor(c.fontSize); font && c.fontSize > 0.f) DrawText(dl, list, c, flip, *font, pieces_);
        } else if (const unsigned texture = SpriteOf(c)) {
            DrawSprite(dl, c, flip, texture);
        } else {
            DrawShape(dl, c, flip);
        }
        if (c.clipped) dl.PopClipRect();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

}  // namespace engine
