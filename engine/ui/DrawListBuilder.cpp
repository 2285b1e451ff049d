/*
 * Turns the graphics listed by GraphicOrder into draw commands. The order supplies each entry's
 * rectangle, canvas and mask; Build drops what cannot be seen and fills list_ with the rest,
 * keeping that order. Render builds at once when there is a window; headless it only places the
 * rectangles and sets stale_, so that the next drawList() call builds.
 */
#include "engine/ui/DrawListBuilder.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void SetCorners(DrawCommand& command, const RectTransform& rt, const GraphicOrder::Entry& entry) {
    const auto world = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) command.corners[i] = Vector2(world[i].x, world[i].y);
    command.clipped = entry.clipped;
    command.clipRect = entry.clip;
}

// Nothing of the graphic would show inside its masks.
bool MaskedAway(const RectTransform& rt, const GraphicOrder::Entry& entry) {
    if (!entry.clipped) return false;
    // The test uses the box around the corners, so a rotated graphic of which only the box touches
    // the clip is kept, and clipping does the rest.
    DrawCommand probe;
    SetCorners(probe, rt, entry);
    return !probe.bounds().Overlaps(entry.clip);
}

}  // namespace

DrawListBuilder& DrawListBuilder::Current() { return Engine::Current().Service<DrawListBuilder>(); }

void DrawListBuilder::Render() {
    if (!Application::isHeadless()) {
        Build();
        return;
    }
    order_.Place();
    stale_ = true;
}

const DrawList& DrawListBuilder::Build() {
    stale_ = false;
    list_.Clear();
    order_.Rebuild();
    for (const GraphicOrder::Entry& entry : order_.entries()) {
        const Graphic& g = *entry.graphic;
        const Color color = g.drawColor();
        const RectTransform* rt = entry.rect;
        // Written as a negation so that a NaN alpha is dropped too.
        if (!rt || !(color.a > 0.f) || MaskedAway(*rt, entry)) continue;
        if (const auto* text = dynamic_cast<const Text*>(&g)) {
            if (text->plainText().empty()) continue;
            DrawCommand& c = list_.Add();
            c.kind = DrawCommand::Kind::Text;
            c.text = text->plainText();
            // A font size of 20 under a vertical scale of 1.5 becomes 30 pixels.
            c.fontSize = static_cast<float>(text->fontSize) * rt->transform().lossyScale().y;
            c.alignment = text->alignment;
            // Runs carry the text's own colour already; the selectable's tint multiplies them.
            const Color tint = g.tint();
            for (const TextRun& run : text->runs()) list_.AddRun(c, run.text, run.color * tint);
            c.color = color;
            c.graphic = &g;
            c.sortingOrder = entry.canvas->sortingOrder;
            SetCorners(c, *rt, entry);
            continue;
        }
        const auto* image = dynamic_cast<const Image*>(&g);
        const bool filled = image && image->type == Image::Type::Filled;
        // Only a filled image can vanish through its fill amount; for other types the amount is
        // ignored and passed on as 1.
        if (filled && !(image->fillAmount() > 0.f)) continue;
        DrawCommand& c = list_.Add();
        // An image without a sprite, or a graphic that is neither text nor image, is drawn as a
        // plain rectangle.
        c.kind = image && !image->sprite.empty() ? DrawCommand::Kind::Image : DrawCommand::Kind::Rectangle;
        if (image) {
            c.sprite = image->sprite;
            c.filled = filled;
            c.fillMethod = image->fillMethod;
            c.fillOrigin = image->fillOrigin;
            c.fillClockwise = image->fillClockwise;
            c.fillAmount = filled ? image->fillAmount() : 1.f;
        }
        c.color = color;
        c.graphic = &g;
        c.sortingOrder = entry.canvas->sortingOrder;
        SetCorners(c, *rt, entry);
    }
    return list_;
}

}  // namespace engine::ui
