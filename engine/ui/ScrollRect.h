#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class RectTransform;

// A scroll view: dragging over it moves its content rectangle along the allowed axes, by the pointer's
// movement in the viewport's space. One pointer scrolls at a time. Clamped keeps the content covering the
// viewport (checked while dragging, so code may still place the content freely); there is no inertia.
class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;   // unset: its own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Unrestricted;
    // The content's anchored position after each move by a drag.
    Event<Vector2> onValueChanged;

    bool isDragging() const { return dragPointer_ != kNoPointer; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void OnDisable() override { dragPointer_ = kNoPointer; }

private:
    static constexpr int kNoPointer = -2147483647 - 1;
    RectTransform* ViewRect() const;
    Vector2 Clamp(const Vector2& position) const;

    int dragPointer_ = kNoPointer;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine::ui
