#include "engine/ui/GraphicOrder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GraphicOrder::Rebuild() {
    entries_.clear();
    Canvas::EnabledRootCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->FitToScreen();
        Visit(canvas->gameObject(), *canvas, true);
    }
}

void GraphicOrder::Visit(GameObject& go, Canvas& root, bool isRoot) {
    if (!go.activeInHierarchy()) return;
    const auto& components = go.components();
    // By index, so that a component added during the pass cannot invalidate the loop.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed()) continue;
        if (!isRoot)
            if (auto* nested = dynamic_cast<Canvas*>(c); nested && !nested->isActiveAndEnabled()) return;
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->UpdatePlacement();
    }
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* layout = dynamic_cast<LayoutGroup*>(components[i].get()); layout && layout->isActiveAndEnabled())
            layout->Apply();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(components[i].get()); g && g->isActiveAndEnabled())
            entries_.push_back(Entry{g, &root});
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), root, false);
}

}  // namespace engine::ui
