#include "engine/ui/GraphicOrder.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GraphicOrder::Rebuild() {
    entries_.clear();
    Canvas::EnabledRootCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->FitToScreen();
        Visit(canvas->gameObject(), *canvas, true, false, Rect(), nullptr, Vector2::zero);
    }
}

namespace {
enum Kind : unsigned { kCanvas = 1, kRect = 2, kLayout = 4, kMask = 8, kGraphic = 16 };
}  // namespace

unsigned GraphicOrder::KindsOf(Component& c) {
    return kinds_.Get(typeid(c), [&c] {
        return (dynamic_cast<Canvas*>(&c) ? kCanvas : 0u) | (dynamic_cast<RectTransform*>(&c) ? kRect : 0u) |
               (dynamic_cast<LayoutGroup*>(&c) ? kLayout : 0u) | (dynamic_cast<RectMask*>(&c) ? kMask : 0u) |
               (dynamic_cast<Graphic*>(&c) ? kGraphic : 0u);
    });
}

void GraphicOrder::Visit(GameObject& go, Canvas& root, bool isRoot, bool clipped, Rect clip, const RectTransform* parentRect,
                         Vector2 parentSize) {
    if (!go.activeInHierarchy()) return;
    const auto& components = go.components();
    unsigned present = 0;
    RectTransform* rect = nullptr;
    // By index, so that a component added during the pass cannot invalidate the loop.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        const unsigned kinds = KindsOf(*c);
        present |= kinds;
        if (c->destroyed()) continue;
        if (!isRoot && (kinds & kCanvas) && !static_cast<Canvas*>(c)->isActiveAndEnabled()) return;
        if (kinds & kRect) {
            // Parents are placed before their children, so below the root each rectangle is placed
            // from its parent's size alone rather than by a walk up to the root.
            auto* rt = static_cast<RectTransform*>(c);
            if (isRoot)
                rt->UpdatePlacement();
            else
                rt->PlaceUnder(parentRect, parentSize);
            if (!rect) rect = rt;
        }
    }
    if (present & kLayout)
        for (std::size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i].get(); KindsOf(*c) & kLayout)
                if (auto* layout = static_cast<LayoutGroup*>(c); layout->isActiveAndEnabled()) layout->Apply();
    // After the placement and layout above, so that the mask's rectangle is this frame's.
    if (present & kMask)
        for (std::size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i].get(); KindsOf(*c) & kMask)
                if (auto* mask = static_cast<RectMask*>(c); mask->isActiveAndEnabled()) {
                    const Rect own = mask->ClipRect();
                    clip = clipped ? Rect::MinMaxRect(Mathf::Max(clip.xMin(), own.xMin()), Mathf::Max(clip.yMin(), own.yMin()),
                                                      Mathf::Min(clip.xMax(), own.xMax()), Mathf::Min(clip.yMax(), own.yMax()))
                                   : own;
                    clipped = true;
                }
    if (present & kGraphic)
        for (std::size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i].get(); KindsOf(*c) & kGraphic)
                if (auto* g = static_cast<Graphic*>(c); g->isActiveAndEnabled())
                    entries_.push_back(Entry{g, &root, clipped, clip, rect});
    // Taken after the layout above, which may fit this rectangle to its content.
    const Vector2 size = !rect ? Vector2::zero : isRoot ? rect->size() : rect->SizeIn(parentSize);
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), root, false, clipped, clip, rect, size);
}

}  // namespace engine::ui
