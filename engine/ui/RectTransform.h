#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// The rectangle of a user-interface object inside its parent's rectangle. It is a component beside the
// object's engine Transform, which keeps the hierarchy, sibling order, rotation (about the view axis:
// localEulerAngles z) and scale. This component drives the Transform's local x and y: they are the
// anchor reference point in the parent's rectangle plus the anchored position. A local position set on
// the Transform directly (or a new parent) is taken over as a new anchored position at the next read.
//
// Space: on a screen canvas world units are screen pixels, origin at the bottom left, y up.
// A rectangle whose parent has no RectTransform is placed as if that parent were a zero-size rectangle at
// its origin: its size is sizeDelta and its anchored position is its local position.
class RectTransform final : public Component {
public:
    // A new object in the active scene (or under `parent`) carrying a RectTransform.
    static RectTransform& Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& pivot);
    void SetSizeDelta(const Vector2& sizeDelta);
    void SetAnchoredPosition(const Vector2& position);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(const Vector2& size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Bottom left, top left, top right, bottom right, in world space (screen pixels on a screen canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    RectTransform* parentRect() const;

    // Brings the local positions of this rectangle and of every rectangle above it up to date. Reads
    // through this class do it themselves; call it before reading Transform positions directly right
    // after resizing an ancestor from outside the toolkit.
    void UpdatePlacement() const;
    // Brings this rectangle and the rectangles below it up to date (after a change of this one's size).
    void UpdateDescendants() const;

    // One step of a pass that places whole trees, parents first: `parent` is this rectangle's
    // parentRect(), already placed in the pass, and `parentSize` its size(). Nothing above is visited.
    void PlaceUnder(const RectTransform* parent, const Vector2& parentSize) const {
        // Inline: most steps of a pass find the rectangle placed already from these very inputs.
        if (!SettledUnder(parent, parentSize)) Place(parent, parentSize);
    }
    // SetAnchoredPosition for a pass that has placed `parent` (parentRect()) and everything above it
    // and knows the parent's size: nothing above is visited again.
    void SetAnchoredPositionUnder(const RectTransform* parent, const Vector2& parentSize, const Vector2& position);
    // size(), given the parent's.
    Vector2 SizeIn(const Vector2& parentSize) const {
        return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    }

    // Steps whenever this rectangle's fields or its kept placement change (a setter that changes
    // something, a placement). `changes()` steps with every rectangle's: with the transforms' stamps they
    // tell a pass that keeps what it read whether anything it read can have moved.
    unsigned version() const { return version_; }
    static unsigned changes() { return sChanges; }

private:
    void Sync() const;
    void Place(const RectTransform* parent, const Vector2& parentSize) const;
    // Placed already from these very inputs, and neither moved since (nor its own anchors, pivot or
    // anchored position, whose setters unsettle it): placing again would compute and store the same.
    bool SettledUnder(const RectTransform* parent, const Vector2& parentSize) const {
        return settled_ && transform().changeStamp() == syncedStamp_ && SameBits(parentSize, syncedParentSize_) &&
               syncedParent_.get() == parent && (!parent || SameBits(parent->pivot_, syncedParentPivot_));
    }
    static bool SameBits(const Vector2& a, const Vector2& b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    // UpdatePlacement's walk; returns this rectangle's size.
    Vector2 PlaceChain() const;
    Vector2 AnchorReference(const RectTransform* parent, const Vector2& parentSize) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // The placement last written to the Transform; see Sync.
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 syncedReference_{};
    mutable Handle<RectTransform> syncedParent_;
    mutable unsigned syncedStamp_ = 0;
    mutable bool synced_ = false;
    // What the last placement was made from, besides the parent and the stamp above: while they and the
    // fields of this rectangle that placing reads stand (settled_), placing again changes nothing.
    mutable Vector2 syncedParentSize_{};
    mutable Vector2 syncedParentPivot_{};
    mutable bool settled_ = false;
    mutable unsigned version_ = 0;

    void Changed() const { version_ = ++sChanges; }
    static inline unsigned sChanges = 0;
};

}  // namespace engine::ui
