#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    sEnabled->push_back(Handle<Canvas>(this));
    // A canvas is what makes the toolkit take part in the frame.
    Engine& engine = Engine::Current();
    engine.Service<EventSystem>();
    engine.Service<DrawListBuilder>();
    FitToScreen();
}

void Canvas::OnDisable() {
    auto& list = *sEnabled;
    std::erase_if(list, [this](const Handle<Canvas>& c) { return !c || c.Is(this); });
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

float Canvas::scaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    const auto* scaler = root.GetComponent<CanvasScaler>();
    if (!scaler || !scaler->isActiveAndEnabled()) return 1.f;
    return scaler->ComputeScaleFactor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

void Canvas::FitToScreen() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isRootCanvas()) return;
    const float scale = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform& t = transform();
    const Vector3 scale3(scale, scale, scale);
    if (!(t.localScale() == scale3)) t.SetLocalScale(scale3);
    if (!(t.rotation() == Quaternion::identity)) t.SetRotation(Quaternion::identity);
    // Placed through the rectangle, which owns the local position; a parent that is not part of the
    // user interface may sit anywhere.
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.f);
    const Vector3 local = t.parent() ? t.parent()->InverseTransformPoint(centre) : centre;
    rt->SetAnchoredPosition(Vector2(local.x, local.y));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(screen / scale);
}

void Canvas::EnabledRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Handle<Canvas>& c : *sEnabled)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

}  // namespace engine::ui
