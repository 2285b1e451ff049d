#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject& go = parent ? GameObject::Create(std::move(name), parent) : GameObject::Create(std::move(name));
    return go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // GetComponent, by the exact type (the class is final): placement asks this at every level above
    // every rectangle each frame, and a cast walks each component's class tree. The object's Transform,
    // which comes first, is passed over without comparing type names.
    for (const auto& c : parent->gameObject().components()) {
        const std::type_info& type = typeid(*c);
        if (&type == &typeid(Transform) || c->destroyed()) continue;
        if (type == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    return SizeIn(parent ? parent->size() : Vector2::zero);
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

// The point of the parent's rectangle (relative to the parent's pivot) that the anchored position is
// measured from: between the two anchor points, at the pivot's fraction.
Vector2 RectTransform::AnchorReference(const RectTransform* parent, const Vector2& parentSize) const {
    if (!parent) return Vector2::zero;
    const Rect pr(-parent->pivot_.x * parentSize.x, -parent->pivot_.y * parentSize.y, parentSize.x, parentSize.y);
    const Vector2 minPoint = pr.position() + Vector2::Scale(pr.size(), anchorMin_);
    const Vector2 maxPoint = pr.position() + Vector2::Scale(pr.size(), anchorMax_);
    return minPoint + Vector2::Scale(maxPoint - minPoint, pivot_);
}

// Keeps the Transform's local x/y equal to reference + anchored position. When something else moved the
// Transform since the last sync (its change stamp differs), that move wins and becomes the anchored
// position; after a reparent it is measured against the new parent.
void RectTransform::Sync() const {
    const RectTransform* parent = parentRect();
    PlaceUnder(parent, parent ? parent->size() : Vector2::zero);
}

void RectTransform::Place(const RectTransform* parent, const Vector2& parentSize) const {
    Changed();
    Transform& t = transform();
    const Vector2 reference = AnchorReference(parent, parentSize);
    const Vector3 local = t.localPosition();
    if (synced_ && t.changeStamp() != syncedStamp_) {
        const bool reparented = syncedParent_.get() != parent;
        anchoredPosition_ = Vector2(local.x, local.y) - (reparented ? reference : syncedReference_);
    }
    synced_ = true;
    const Vector2 wanted = reference + anchoredPosition_;
    if (local.x != wanted.x || local.y != wanted.y) t.SetLocalPosition(Vector3(wanted.x, wanted.y, local.z));
    syncedReference_ = reference;
    // Most placements find the parent they had: keeping the handle spares the share count's traffic.
    if (syncedParent_.get() != parent) syncedParent_.Reset(const_cast<RectTransform*>(parent));
    syncedStamp_ = t.changeStamp();
    syncedParentSize_ = parentSize;
    syncedParentPivot_ = parent ? parent->pivot_ : Vector2::zero;
    settled_ = true;
}

void RectTransform::UpdatePlacement() const { PlaceChain(); }

// Top down, handing each size to the level below, so that no level works its size out again from the root.
Vector2 RectTransform::PlaceChain() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->PlaceChain() : Vector2::zero;
    PlaceUnder(parent, parentSize);
    return SizeIn(parentSize);
}

void RectTransform::UpdateDescendants() const {
    Sync();
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->UpdateDescendants();
}

Vector2 RectTransform::anchoredPosition() const {
    UpdatePlacement();
    return anchoredPosition_;
}

// One walk up for both placements (a label follows its pawn this way every frame): what is above stays
// where the first one put it.
void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const RectTransform* parent = parentRect();
    SetAnchoredPositionUnder(parent, parent ? parent->PlaceChain() : Vector2::zero, position);
}

void RectTransform::SetAnchoredPositionUnder(const RectTransform* parent, const Vector2& parentSize,
                                             const Vector2& position) {
    PlaceUnder(parent, parentSize);
    if (std::bit_cast<std::uint64_t>(position) == std::bit_cast<std::uint64_t>(anchoredPosition_)) return;
    anchoredPosition_ = position;
    settled_ = false;
    Changed();
    PlaceUnder(parent, parentSize);
}

void RectTransform::SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min.x == anchorMin_.x && min.y == anchorMin_.y && max.x == anchorMax_.x && max.y == anchorMax_.y) return;
    UpdatePlacement();
    anchorMin_ = min;
    anchorMax_ = max;
    settled_ = false;
    Changed();
    UpdateDescendants();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    if (pivot.x == pivot_.x && pivot.y == pivot_.y) return;
    UpdatePlacement();
    pivot_ = pivot;
    settled_ = false;
    Changed();
    UpdateDescendants();
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    if (sizeDelta.x == sizeDelta_.x && sizeDelta.y == sizeDelta_.y) return;
    UpdatePlacement();
    sizeDelta_ = sizeDelta;
    Changed();
    UpdateDescendants();
}

void RectTransform::SetSize(const Vector2& size) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero;
    SetSizeDelta(size - Vector2::Scale(parentSize, anchorMax_ - anchorMin_));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    UpdatePlacement();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0.f)), t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0.f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0.f)), t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0.f))};
}

}  // namespace engine::ui
