#pragma once
#include <vector>

#include "engine/core/TypeTable.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// One pass over the enabled root canvases: fits them to the screen, applies layout groups, brings every
// rectangle's placement up to date, and lists the graphics that are shown, in drawing order (bottom
// first). The pointers are valid until the hierarchy next changes; the vectors are reused between passes.
class GraphicOrder {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* canvas;   // the root canvas it draws on
        // Under a RectMask: drawn and hit only inside `clip` (screen pixels), the overlap of its masks.
        bool clipped = false;
        Rect clip;
        RectTransform* rect = nullptr;   // the graphic object's rectangle, when it has one
    };

    void Rebuild();
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // `parentRect` and `parentSize`: the rectangle of go's parent object (or null) and its size, placed
    // earlier in the pass; unused for a root, which is placed through everything above it.
    void Visit(GameObject& go, Canvas& root, bool isRoot, bool clipped, Rect clip, const RectTransform* parentRect,
               Vector2 parentSize);
    unsigned KindsOf(Component& c);

    // Which of the toolkit's classes a component's class is, found once per class: the pass looks at
    // every component of every shown object each frame, and five casts each cost more than the rest of it.
    TypeTable<unsigned, 256> kinds_;

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
};

}  // namespace engine::ui
