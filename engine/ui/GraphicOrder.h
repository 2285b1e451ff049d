#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/TypeTable.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;

// One pass over the enabled root canvases: fits them to the screen, applies layout groups, brings every
// rectangle's placement up to date, and lists the graphics that are shown, in drawing order (bottom
// first). The pointers are valid until the hierarchy next changes; the vectors are reused between passes.
//
// The trees under the canvases are read into a flat list (objects in hierarchy order, each with its
// components of the toolkit's kinds) and kept while the world's hierarchy epoch and the list of root
// canvases stay the same; every pass still does all the placing, layout and listing over that list,
// reading activity, enabled flags and destroyed flags as they are at the time.
//
// A pass without the list also keeps, for each tree whose root rectangle has no rectangle above it,
// everything its placement read when that placement (with the canvas's fit) moved nothing at all: while
// all of that holds, the next such pass would move nothing either, and leaves the tree as it is.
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

    // What a placement read of one tree: each object reached with its activity, and each of its canvases,
    // layout groups and rectangles with what can change in them without a step of the epoch.
    struct ObjectSeen {
        const GameObject* object;
        bool activeSelf;
        bool activeInHierarchy;
    };
    struct BehaviourSeen {   // a canvas or a layout group
        const Behaviour* behaviour;
        const LayoutGroup* layout;   // the same one when it is a layout group
        bool destroyed;
        bool activeAndEnabled;
    };
    struct RectSeen {
        const RectTransform* rect;
        bool destroyed;
        unsigned stamp;     // its transform's change stamp
        unsigned version;   // its own
    };
    struct TreeSeen {
        bool alone = false;   // the root canvas's rectangle has none above it, so placing reads the tree only
        bool quiet = false;   // its last placement moved nothing and read what is below
        // A tree found changed is placed this many passes without a check (and without keeping what they
        // read), twice as many after each further change found, up to 16: one that changes every frame
        // (labels over moving pawns) is seldom checked in vain.
        unsigned uncheckedPasses = 0;
        unsigned backoff = 0;
        std::vector<ObjectSeen> objects;
        std::vector<BehaviourSeen> behaviours;
        std::vector<RectSeen> rects;
    };

    bool StillRead(const World& world) const;
    void Read(World& world);
    void ReadTree(GameObject& go, std::uint32_t parent);
    void Pass(bool listing);
    void PlaceTree(std::uint32_t first, Canvas& root, bool listing, TreeSeen* seen);
    unsigned KindsOf(Component& c);
    static void See(const Node& node, const Part* parts, const Part* partsEnd, TreeSeen& seen);
    static bool StillSeen(const TreeSeen& seen);
    static bool Unchanged(TreeSeen& seen);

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
    std::vector<TreeSeen> seen_;   // one for each canvas read
    const World* readWorld_ = nullptr;
    unsigned readEpoch_ = 0;
};

}  // namespace engine::ui
