#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

// Places the active children of its object (those with a RectTransform, in sibling order) from the top
// left: in a column, in a row, or in a grid of cellSize cells filled row by row. Placed children are
// anchored at the parent's top left, keeping their pivots. The toolkit applies every enabled group before
// it dispatches pointer events and before it draws; Apply places the children at once (after cloning
// rows, to read their positions in the same frame).
class LayoutGroup final : public Behaviour {
public:
    enum class Arrangement { Vertical, Horizontal, Grid };

    Arrangement arrangement = Arrangement::Vertical;
    RectOffset padding;
    Vector2 spacing;                   // x between columns, y between rows
    Vector2 cellSize{100.f, 100.f};    // Grid: the size every child is given
    int constraintCount = 0;           // Grid: columns per row; 0 fits as many as the width holds
    // Vertical: children take the inner width; Horizontal: the inner height.
    bool stretchChildren = false;
    // Resizes its own rectangle along the stacking direction (both for a grid) to hold the children, so a
    // scroll view's content grows with its rows.
    bool fitToContent = false;

    void Apply();
    // Apply for a pass that has just placed `own` (its object's RectTransform) and everything above it,
    // and knows own's size: nothing above is visited again.
    void ApplyPlaced(RectTransform& own, const Vector2& ownSize) { Arrange(own, ownSize, true); }
    // The settings above are, bit for bit, those the last arrangement read.
    bool SettingsAsArranged() const { return arranged_ == Settings(); }

private:
    using SettingBits = std::array<std::uint32_t, 13>;
    SettingBits Settings() const;
    void Arrange(RectTransform& own, const Vector2& ownSize, bool placed);

    SettingBits arranged_{};
};

}  // namespace engine::ui
