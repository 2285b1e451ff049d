/*
 * Finds a graphic's rectangle and canvas afresh on each call, and its tint through the selectable
 * in tintSource_.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    // Even this const getter may add a component, for instance when called before Awake.
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::tint() const {
    // A disabled or inactive selectable gives white, leaving drawColor() the plain colour.
    if (const Selectable* s = tintSource_.get(); s && s->isActiveAndEnabled()) return s->CurrentTint();
    return Color::white;
}

}  // namespace engine::ui
