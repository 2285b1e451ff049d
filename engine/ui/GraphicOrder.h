#pragma once
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One pass over the enabled root canvases: fits them to the screen, applies layout groups, brings every
// rectangle's placement up to date, and lists the graphics that are shown, in drawing order (bottom
// first). The pointers are valid until the hierarchy next changes; the vectors are reused between passes.
class GraphicOrder {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* canvas;   // the root canvas it draws on
    };

    void Rebuild();
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void Visit(GameObject& go, Canvas& root, bool isRoot);

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
};

}  // namespace engine::ui
