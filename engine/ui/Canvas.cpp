#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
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

namespace {
Vector2 ScreenSize() { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }
}  // namespace

float Canvas::scaleFactor() const { return ScaleFactorOf(const_cast<Canvas*>(this)->rootCanvas(), ScreenSize()); }

float Canvas::ScaleFactorOf(const Canvas& root, const Vector2& screen) {
    const auto* scaler = root.GetComponent<CanvasScaler>();
    if (!scaler || !scaler->isActiveAndEnabled()) return 1.f;
    return scaler->ComputeScaleFactor(screen);
}

bool Canvas::StillFitted() const {
    if (!fitted_.valid) return false;
    const World& world = World::Current();
    if (fitted_.world != &world || fitted_.hierarchyEpoch != world.hierarchyEpoch()) return false;
    const int width = Screen::width();
    const int height = Screen::height();
    if (width != fitted_.width || height != fitted_.height) return false;
    // Components come and go only with a step of the epoch and never come back from destruction, so the
    // components found then are the ones the lookups would find now while they stand.
    const CanvasScaler* scaler = fitted_.scaler;
    if (fitted_.rect->destroyed() || (scaler && scaler->destroyed())) return false;
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));   // as ScreenSize()
    const float scale = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(screen) : 1.f;
    const Transform& t = transform();
    return std::bit_cast<std::uint32_t>(scale) == fitted_.scaleBits && t.changeStamp() == fitted_.stamp &&
           fitted_.rect->version() == fitted_.rectVersion &&
           (!t.parent() || t.parent()->worldVersion() == fitted_.parentWorldVersion);
}

void Canvas::FitToScreen() {
    if (StillFitted()) return;
    fitted_.valid = false;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isRootCanvas()) return;
    World& world = World::Current();
    const unsigned transformsBefore = world.transformEpoch();
    const unsigned rectsBefore = RectTransform::changes();
    // A root canvas is its own root: no walk up for its scaler.
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactorOf(*this, screen);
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
    // Kept only when nothing at all moved.
    if (world.transformEpoch() != transformsBefore || RectTransform::changes() != rectsBefore) return;
    fitted_ = Fitted{true,
                     &world,
                     world.hierarchyEpoch(),
                     Screen::width(),
                     Screen::height(),
                     rt,
                     GetComponent<CanvasScaler>(),
                     std::bit_cast<std::uint32_t>(scale),
                     t.changeStamp(),
                     rt->version(),
                     t.parent() ? t.parent()->worldVersion() : 0u};
}

void Canvas::EnabledRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Handle<Canvas>& c : *sEnabled)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    // A handful of canvases, at every pass: sorted by insertion, without a sort's buffer (instance ids
    // differ, so the order is the one any sort gives).
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    };
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine::ui
