#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// What a pointer handler is told. Positions are screen pixels, origin at the bottom left, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since this pointer's previous delivered movement (zero for down and up).
    Vector2 delta;
    // Where this pointer went down.
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    // The topmost raycast target under the pointer at this event, and the one it went down on.
    Handle<GameObject> hitObject;
    Handle<GameObject> pressHitObject;
    // The object that received the down (none once a drag elsewhere took over), and the one that
    // receives the drags.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerDrag;
};

}  // namespace engine::ui
