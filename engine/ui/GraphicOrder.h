#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/TypeTable.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Component;
class GameObject;
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// One pass over the enabled root canvases: fits them to the screen, applies layout groups, brings every
// rectangle's placement up to date, and lists the graphics that are shown, in drawing order (bottom
// first). The pointers are valid until the hierarchy next changes; the vectors are reused between passes.
//
// The trees under the canvases are read into a flat list (objects in hierarchy order, each with its
// components of the toolkit's kinds) and kept while the world's hierarchy epoch and the list of root
// canvases stay the same; every pass still does all the placing, layout and listing over that list,
// reading activity, enabled flags and destroyed flags as they are at the time.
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

    void Rebuild() { Pass(true); }
    // The pass without the list (entries() is left empty): the fitting, layout and placement that pointer
    // hits, layouts and game code read, for a frame whose list nobody reads.
    void Place() { Pass(false); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    // An object of a tree; inactive ones are kept too (with their subtrees) and passed over by `end`.
    struct Node {
        GameObject* object;
        std::uint32_t parent;      // its parent's node, kNoParent for a root canvas's object
        std::uint32_t end;         // one past the last node of its subtree
        std::uint32_t firstPart;   // its components of the toolkit's kinds, in component order
        std::uint32_t partEnd;
        unsigned present;          // the kinds of all of them, destroyed ones included
    };
    struct Part {
        Component* component;
        unsigned kinds;
    };
    // What a node's children are placed under, filled as the pass reaches it.
    struct Placed {
        const RectTransform* rect;
        Vector2 size;
        bool clipped;
        Rect clip;
    };

    bool StillRead(const World& world) const;
    void Read(World& world);
    void ReadTree(GameObject& go, std::uint32_t parent);
    void Pass(bool listing);
    void PlaceTree(std::uint32_t first, Canvas& root, bool listing);
    unsigned KindsOf(Component& c);

    // Which of the toolkit's classes a component's class is, found once per class.
    TypeTable<unsigned, 256> kinds_;

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;

    // The trees as last read: the canvases they were read for, each one's first node, and what changes
    // them.
    std::vector<Canvas*> readCanvases_;
    std::vector<std::uint32_t> roots_;
    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<Placed> placed_;
    const World* readWorld_ = nullptr;
    unsigned readEpoch_ = 0;
};

}  // namespace engine::ui
