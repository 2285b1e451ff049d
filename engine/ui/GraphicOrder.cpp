#include "engine/ui/GraphicOrder.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
enum Kind : unsigned { kCanvas = 1, kRect = 2, kLayout = 4, kMask = 8, kGraphic = 16 };
}  // namespace

void GraphicOrder::Pass(bool listing) {
    entries_.clear();
    Canvas::EnabledRootCanvases(canvases_);
    World& world = World::Current();
    if (!StillRead(world)) Read(world);
    for (std::size_t k = 0; k < canvases_.size(); ++k) {
        Canvas& canvas = *canvases_[k];
        TreeSeen& seen = seen_[k];
        // Every move of a transform steps the world's epoch and every change of a rectangle steps theirs.
        const unsigned transformsBefore = world.transformEpoch();
        const unsigned rectsBefore = RectTransform::changes();
        canvas.FitToScreen();
        const bool fitMovedNothing = world.transformEpoch() == transformsBefore && RectTransform::changes() == rectsBefore;
        if (!listing && fitMovedNothing && Unchanged(seen)) continue;
        // Read for the check of the next pass only.
        const bool keep = !listing && seen.alone && seen.uncheckedPasses == 0;
        seen.quiet = false;
        seen.objects.clear();
        seen.behaviours.clear();
        seen.rects.clear();
        PlaceTree(roots_[k], canvas, listing, keep ? &seen : nullptr);
        seen.quiet = keep && world.transformEpoch() == transformsBefore && RectTransform::changes() == rectsBefore;
    }
}

bool GraphicOrder::Unchanged(TreeSeen& seen) {
    if (seen.uncheckedPasses > 0) {
        --seen.uncheckedPasses;
        return false;
    }
    if (!seen.quiet) return false;
    if (StillSeen(seen)) {
        seen.backoff = 0;
        return true;
    }
    seen.backoff = seen.backoff == 0 ? 1 : std::min(seen.backoff * 2, 16u);
    seen.uncheckedPasses = seen.backoff;
    return false;
}

void GraphicOrder::See(const Node& node, const Part* parts, const Part* partsEnd, TreeSeen& seen) {
    seen.objects.push_back(ObjectSeen{node.object, node.object->activeSelf(), node.object->activeInHierarchy()});
    if (!node.object->activeInHierarchy()) return;
    // All of them, also those after a hidden canvas: the parent's layout group reads this object's rectangle.
    for (const Part* p = parts; p != partsEnd; ++p) {
        if (p->kinds & (kCanvas | kLayout)) {
            const auto* b = static_cast<const Behaviour*>(p->component);
            const auto* layout = p->kinds & kLayout ? static_cast<const LayoutGroup*>(p->component) : nullptr;
            seen.behaviours.push_back(BehaviourSeen{b, layout, b->destroyed(), b->isActiveAndEnabled()});
        }
        if (p->kinds & kRect) {
            const auto* rt = static_cast<const RectTransform*>(p->component);
            seen.rects.push_back(RectSeen{rt, rt->destroyed(), rt->transform().changeStamp(), rt->version()});
        }
    }
}

bool GraphicOrder::StillSeen(const TreeSeen& seen) {
    // Rectangles first: they are what moves most.
    for (const RectSeen& r : seen.rects)
        if (r.rect->transform().changeStamp() != r.stamp || r.rect->version() != r.version ||
            r.rect->destroyed() != r.destroyed)
            return false;
    for (const ObjectSeen& o : seen.objects)
        if (o.object->activeInHierarchy() != o.activeInHierarchy || o.object->activeSelf() != o.activeSelf) return false;
    for (const BehaviourSeen& b : seen.behaviours) {
        if (b.behaviour->isActiveAndEnabled() != b.activeAndEnabled || b.behaviour->destroyed() != b.destroyed)
            return false;
        // Its settings are public fields: compared with what its last arrangement read.
        if (b.layout && b.activeAndEnabled && !b.layout->SettingsAsArranged()) return false;
    }
    return true;
}

unsigned GraphicOrder::KindsOf(Component& c) {
    return kinds_.Get(typeid(c), [&c] {
        return (dynamic_cast<Canvas*>(&c) ? kCanvas : 0u) | (dynamic_cast<RectTransform*>(&c) ? kRect : 0u) |
               (dynamic_cast<LayoutGroup*>(&c) ? kLayout : 0u) | (dynamic_cast<RectMask*>(&c) ? kMask : 0u) |
               (dynamic_cast<Graphic*>(&c) ? kGraphic : 0u);
    });
}

// Components and objects are freed, added and moved only with a step of the epoch, so while it stands
// every pointer kept is alive and every list is as it was read.
bool GraphicOrder::StillRead(const World& world) const {
    return readWorld_ == &world && readEpoch_ == world.hierarchyEpoch() && readCanvases_ == canvases_;
}

void GraphicOrder::Read(World& world) {
    readWorld_ = &world;
    readEpoch_ = world.hierarchyEpoch();
    readCanvases_ = canvases_;
    roots_.clear();
    nodes_.clear();
    parts_.clear();
    for (Canvas* canvas : canvases_) {
        roots_.push_back(static_cast<std::uint32_t>(nodes_.size()));
        ReadTree(canvas->gameObject(), kNoParent);
    }
    placed_.resize(nodes_.size());
    seen_.resize(canvases_.size());
    for (std::size_t k = 0; k < canvases_.size(); ++k) {
        TreeSeen& seen = seen_[k];
        seen.quiet = false;
        seen.uncheckedPasses = 0;
        seen.backoff = 0;
        // Placing the root reads the rectangle above it when its parent has one: such a tree is not kept
        // (a destroyed one counts too, which is simpler and only costs the keeping).
        seen.alone = true;
        if (const Transform* parent = canvases_[k]->transform().parent())
            for (const auto& c : parent->gameObject().components())
                if (KindsOf(*c) & kRect) seen.alone = false;
    }
}

void GraphicOrder::ReadTree(GameObject& go, std::uint32_t parent) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(Node{&go, parent, 0, static_cast<std::uint32_t>(parts_.size()), 0, 0});
    unsigned present = 0;
    for (const auto& c : go.components())
        if (const unsigned kinds = KindsOf(*c)) {
            present |= kinds;
            parts_.push_back(Part{c.get(), kinds});
        }
    nodes_[index].partEnd = static_cast<std::uint32_t>(parts_.size());
    nodes_[index].present = present;
    for (Transform* child : go.transform().children()) ReadTree(child->gameObject(), index);
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

// Parents before children, in hierarchy order, each object wholly (placed, laid out, masked, listed)
// before the first of its children.
void GraphicOrder::PlaceTree(std::uint32_t first, Canvas& root, bool listing, TreeSeen* seen) {
    const std::uint32_t end = nodes_[first].end;
    const Placed unplaced{nullptr, Vector2::zero, false, Rect()};
    for (std::uint32_t i = first; i < end;) {
        const Node& node = nodes_[i];
        const Part* parts = parts_.data() + node.firstPart;
        const Part* partsEnd = parts_.data() + node.partEnd;
        if (seen) See(node, parts, partsEnd, *seen);
        if (!node.object->activeInHierarchy()) {
            i = node.end;
            continue;
        }
        const bool isRoot = i == first;
        // A root is placed through everything above it; below it each rectangle is placed from its
        // parent's rectangle and size alone rather than by a walk up to the root.
        const Placed& up = isRoot ? unplaced : placed_[node.parent];
        RectTransform* rect = nullptr;
        bool hidden = false;
        for (const Part* p = parts; p != partsEnd; ++p) {
            if (!(p->kinds & (kCanvas | kRect)) || p->component->destroyed()) continue;
            if (!isRoot && (p->kinds & kCanvas) && !static_cast<Canvas*>(p->component)->isActiveAndEnabled()) {
                hidden = true;
                break;
            }
            if (p->kinds & kRect) {
                auto* rt = static_cast<RectTransform*>(p->component);
                if (isRoot)
                    rt->UpdatePlacement();
                else
                    rt->PlaceUnder(up.rect, up.size);
                if (!rect) rect = rt;
            }
        }
        if (hidden) {
            i = node.end;
            continue;
        }
        const auto sizeNow = [&] { return !rect ? Vector2::zero : isRoot ? rect->size() : rect->SizeIn(up.size); };
        if (node.present & kLayout)
            for (const Part* p = parts; p != partsEnd; ++p)
                if (p->kinds & kLayout)
                    // Its object's rectangle was placed just above, with everything over it.
                    if (auto* layout = static_cast<LayoutGroup*>(p->component); layout->isActiveAndEnabled() && rect)
                        layout->ApplyPlaced(*rect, sizeNow());
        bool clipped = up.clipped;
        Rect clip = up.clip;
        // After the placement and layout above, so that the mask's rectangle is this frame's. Masks only
        // shape the list (reading a mask's rectangle moves nothing), so a pass without it skips them.
        if (listing && (node.present & kMask))
            for (const Part* p = parts; p != partsEnd; ++p)
                if (p->kinds & kMask)
                    if (auto* mask = static_cast<RectMask*>(p->component); mask->isActiveAndEnabled()) {
                        const Rect own = mask->ClipRect();
                        clip = clipped ? Rect::MinMaxRect(Mathf::Max(clip.xMin(), own.xMin()), Mathf::Max(clip.yMin(), own.yMin()),
                                                          Mathf::Min(clip.xMax(), own.xMax()), Mathf::Min(clip.yMax(), own.yMax()))
                                       : own;
                        clipped = true;
                    }
        if (listing && (node.present & kGraphic))
            for (const Part* p = parts; p != partsEnd; ++p)
                if (p->kinds & kGraphic)
                    if (auto* g = static_cast<Graphic*>(p->component); g->isActiveAndEnabled())
                        entries_.push_back(Entry{g, &root, clipped, clip, rect});
        // Taken after the layout above, which may fit this rectangle to its content.
        placed_[i] = Placed{rect, sizeNow(), clipped, clip};
        ++i;
    }
}

}  // namespace engine::ui
