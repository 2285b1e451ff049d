#include "engine/ui/LayoutGroup.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Puts the child's top-left corner at `topLeft` (relative to the parent's top-left corner, y down).
// `parent` is the child's parent rectangle, placed already, and `parentSize` its size.
void Place(RectTransform& child, const RectTransform* parent, const Vector2& parentSize, const Vector2& topLeft,
           const Vector2& size) {
    child.SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPositionUnder(parent, parentSize,
                                   Vector2(topLeft.x + pivot.x * size.x, -topLeft.y - (1.f - pivot.y) * size.y));
}

}  // namespace

void LayoutGroup::Apply() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    Arrange(*own, own->size(), false);
}

LayoutGroup::SettingBits LayoutGroup::Settings() const {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    return {static_cast<std::uint32_t>(arrangement),
            bits(padding.left),
            bits(padding.right),
            bits(padding.top),
            bits(padding.bottom),
            bits(spacing.x),
            bits(spacing.y),
            bits(cellSize.x),
            bits(cellSize.y),
            static_cast<std::uint32_t>(constraintCount),
            stretchChildren ? 1u : 0u,
            fitToContent ? 1u : 0u,
            1u};   // so that the zeros of a group never arranged match no settings
}

void LayoutGroup::Arrange(RectTransform& own, const Vector2& ownSize, bool placed) {
    arranged_ = Settings();
    const float innerWidth = ownSize.x - padding.left - padding.right;
    const float innerHeight = ownSize.y - padding.top - padding.bottom;

    int columns = constraintCount;
    if (arrangement == Arrangement::Grid && columns <= 0) {
        const float step = cellSize.x + spacing.x;
        columns = step > 0.f ? Mathf::Max(1, Mathf::FloorToInt((innerWidth + spacing.x) / step)) : 1;
    }

    Vector2 cursor(padding.left, padding.top);
    Vector2 extent;   // the far edge of the content, measured like the cursor
    int index = 0;
    // Every child measures itself against the same parent rectangle, `own` (a child's parentRect() is
    // its parent object's RectTransform), which placing the children leaves alone: it is placed (with
    // everything above it) once, at the first child, unless the caller's pass has just done it.
    bool parentPlaced = placed;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeSelf()) continue;
        RectTransform* child = go.GetComponent<RectTransform>();
        if (!child) continue;
        if (!parentPlaced) {
            own.UpdatePlacement();
            parentPlaced = true;
        }
        const RectTransform* parent = &own;
        const Vector2& parentSize = ownSize;
        Vector2 size = child->SizeIn(parentSize);
        switch (arrangement) {
            case Arrangement::Vertical:
                if (stretchChildren) size.x = innerWidth;
                Place(*child, parent, parentSize, cursor, size);
                extent = Vector2::Max(extent, cursor + size);
                cursor.y += size.y + spacing.y;
                break;
            case Arrangement::Horizontal:
                if (stretchChildren) size.y = innerHeight;
                Place(*child, parent, parentSize, cursor, size);
                extent = Vector2::Max(extent, cursor + size);
                cursor.x += size.x + spacing.x;
                break;
            case Arrangement::Grid: {
                const Vector2 at(padding.left + static_cast<float>(index % columns) * (cellSize.x + spacing.x),
                                 padding.top + static_cast<float>(index / columns) * (cellSize.y + spacing.y));
                Place(*child, parent, parentSize, at, cellSize);
                extent = Vector2::Max(extent, at + cellSize);
                break;
            }
        }
        ++index;
    }
    if (!fitToContent) return;
    Vector2 fitted = ownSize;
    if (arrangement != Arrangement::Horizontal) fitted.y = extent.y + padding.bottom;
    if (arrangement != Arrangement::Vertical) fitted.x = extent.x + padding.right;
    own.SetSize(fitted);
}

}  // namespace engine::ui
