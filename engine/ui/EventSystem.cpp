/*
 * Turns queued input into calls on the handlers of game objects. Enqueue only stores records;
 * PointerEvents takes the queue and runs each record through Process, which drives a pointer
 * through Down, FlushMove and Up and sends keys and text to the selected input field. A hit comes
 * from RaycastTopmost, its receiver from a walk up the parents, and Send makes the calls. The
 * pointer handlers share one data_, which FillData must refresh before they are called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

bool Receives(const Component& c) {
    if (c.destroyed() || !c.gameObject().activeInHierarchy()) return false;
    // A component that is not a Behaviour cannot be disabled, so an active object is enough.
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Current().Service<EventSystem>(); }

void EventSystem::Enqueue(InputRecord record) {
    const bool positional = record.kind == InputRecord::Kind::PointerDown || record.kind == InputRecord::Kind::PointerMove ||
                            record.kind == InputRecord::Kind::PointerUp;
    // A NaN or infinite position would spread into deltas and hit tests, so it is stopped at the
    // entrance.
    if (positional && !(Mathf::IsFinite(record.position.x) && Mathf::IsFinite(record.position.y))) return;
    queue_.push_back(std::move(record));
}

template <class I>
GameObject* EventSystem::FindHandlerObject(GameObject* from) {
    // The walk starts at the object itself, so a hit on a label inside a button reaches the
    // button. An object whose handler is disabled is passed over and the search goes on upwards.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<I*>(c.get()) && Receives(*c)) return &t->gameObject();
    }
    return nullptr;
}

// Every receiving I on the target, collected first so that handlers may add or remove components; each
// is checked again just before its call.
template <class I, class Call>
void EventSystem::Send(GameObject* target, Call&& call) {
    if (!target || target->destroyed()) return;
    // A handler may cause another Send, for example by changing the selection, so each nesting
    // depth has its own list. The nested call can grow scratch_, which is why the loop below looks
    // its list up again instead of using the reference.
    if (static_cast<int>(scratch_.size()) <= depth_) scratch_.resize(depth_ + 1);
    auto& list = scratch_[depth_];
    list.clear();
    for (const auto& c : target->components())
        if (dynamic_cast<I*>(c.get()) && Receives(*c)) list.push_back(Handle<Component>(c.get()));
    ++depth_;
    for (std::size_t i = 0; i < scratch_[depth_ - 1].size(); ++i) {
        Component* c = scratch_[depth_ - 1][i].get();
        if (c && Receives(*c)) call(*dynamic_cast<I*>(c));
    }
    scratch_[depth_ - 1].clear();
    --depth_;
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screenPoint) {
    // Rebuilt for each hit test, so that what an earlier handler moved, hid or created already
    // counts.
    order_.Rebuild();
    const auto& entries = order_.entries();
    // Entries are in drawing order; from the back, the first match is the topmost graphic.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget || !g.isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;   // masked away: the hit passes through
        const RectTransform* rt = it->rect;
        if (!rt) continue;
        // Scaled to nothing on an axis, it covers no point (the inverse mapping would put every point at
        // its pivot).
        const Vector3 scale = rt->transform().lossyScale();
        if (scale.x == 0.f || scale.y == 0.f) continue;
        if (RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint)) return &g.gameObject();
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* previous = selected_.get();
    // Set before the calls, so a handler that asks sees the new selection. If OnDeselect selects
    // something else, that choice stands and the check below skips OnSelect for this object.
    selected_ = object;
    Send<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_.get() == object) Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.pressed; }));
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId && p.pressed; });
}

EventSystem::Pointer& EventSystem::FindOrAdd(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

void EventSystem::PointerEvents() {
    // Key edges last from one pass to the next: cleared here, set in Process.
    wentDown_.fill(false);
    wentUp_.fill(false);
    processing_.swap(queue_);   // input queued by handlers waits for the next frame
    for (const InputRecord& record : processing_) Process(record);
    processing_.clear();
    // Moves are merged per pointer: moves to 10, 20 and 35 in one pass reach the drag handler as a
    // single drag to 35. A pointer whose move was already flushed by a down or up has movePending
    // false, and nothing more is sent.
    for (std::size_t i = 0; i < pendingMoves_.size(); ++i) FlushMove(FindOrAdd(pendingMoves_[i]));
    pendingMoves_.clear();
    // Released pointers are forgotten; their ids may come back as new touches.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.pressed; });
}

void EventSystem::Process(const InputRecord& r) {
    using Kind = InputRecord::Kind;
    switch (r.kind) {
        case Kind::PointerDown: {
            Pointer& p = FindOrAdd(r.pointerId);
            FlushMove(p);
            Down(p, r.position);
            break;
        }
        case Kind::PointerMove: {
            Pointer& p = FindOrAdd(r.pointerId);
            p.position = r.position;
            if (!p.movePending) {
                p.movePending = true;
                pendingMoves_.push_back(p.id);
            }
            break;
        }
        case Kind::PointerUp: {
            Pointer& p = FindOrAdd(r.pointerId);
            p.position = r.position;
            // Forced even without a move record, so that a release away from the last position
            // still delivers the final drag before the up. If the position is the same, FlushMove
            // sends nothing.
            p.movePending = true;
            FlushMove(p);
            Up(p, r.position);
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const int i = Index(r.key);
            // A key without an index is dropped here and does not reach the input field either.
            if (i < 0) break;
            const bool down = r.kind == Kind::KeyDown;
            // A repeated down of a held key is no new edge, yet it still goes to the field below,
            // so holding a key repeats there. A press and release within one pass sets both edges.
            if (down && !held_[i]) wentDown_[i] = true;
            if (!down && held_[i]) wentUp_[i] = true;
            held_[i] = down;
            if (down)
                if (auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr) field->ProcessKey(r.key);
            break;
        }
        case Kind::Text:
            if (auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr) field->ProcessTyped(r.text);
            break;
    }
}

// data_ is a copy: after a change to the pointer that handlers should see, this must be called
// again.
void EventSystem::FillData(const Pointer& p, const Vector2& delta, GameObject* hit) {
    data_.pointerId = p.id;
    data_.position = p.position;
    data_.delta = delta;
    data_.pressPosition = p.pressPosition;
    data_.dragging = p.dragging;
    data_.eligibleForClick = p.eligibleForClick;
    data_.hitObject = hit;
    data_.pressHitObject = p.pressHit;
    data_.pointerPress = p.pressObject;
    data_.pointerDrag = p.dragObject;
}

void EventSystem::Down(Pointer& p, const Vector2& position) {
    if (p.pressed) return;   // a second down without an up: the first press stands
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.position = p.pressPosition = p.deliveredPosition = position;
    GameObject* hit = RaycastTopmost(position);
    GameObject* pressObject = FindHandlerObject<IPointerDownHandler>(hit);
    GameObject* clickObject = FindHandlerObject<IPointerClickHandler>(hit);
    p.pressHit = hit;
    // An object that only handles clicks still owns the press. Where a child takes the down and
    // its parent the click, the two are tracked separately.
    p.pressObject = pressObject ? pressObject : clickObject;
    p.clickObject = clickObject;
    p.dragObject = FindHandlerObject<IDragHandler>(hit);
    // A press anywhere else ends the selection; a selectable that is pressed selects itself.
    if (selected_ && !selected_.Is(p.pressObject.get())) SetSelectedGameObject(nullptr);
    FillData(p, Vector2::zero, hit);
    Send<IPointerDownHandler>(pressObject, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::FlushMove(Pointer& p) {
    if (!p.movePending) return;
    p.movePending = false;
    // The delta counts from the last flushed position, even if that move was too short to start a
    // drag. With a threshold of 10, flushed moves to 6 and then 12 pixels start the drag with a
    // delta of 6, not 12.
    const Vector2 delta = p.position - p.deliveredPosition;
    p.deliveredPosition = p.position;
    if (!p.pressed || !p.dragObject || (delta.x == 0.f && delta.y == 0.f)) return;
    GameObject* dragObject = p.dragObject.get();
    if (!p.dragging) {
        const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
        if ((p.position - p.pressPosition).sqrMagnitude() < threshold * threshold) return;
        p.dragging = true;
        FillData(p, delta, RaycastTopmost(p.position));
        Send<IBeginDragHandler>(dragObject, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A drag that belongs to another object, such as a list around a button, takes the press
        // away: the button gets its up now and no click later. Clearing pressObject first keeps Up
        // from sending a second one. When one object handles both, it keeps the press and may
        // still be clicked.
        if (p.pressObject && !p.pressObject.Is(dragObject)) {
            GameObject* pressed = p.pressObject.get();
            p.pressObject = nullptr;
            p.eligibleForClick = false;
            FillData(p, Vector2::zero, data_.hitObject.get());
            Send<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        }
    }
    // Filled again because the branch above may have left a zero delta in data_. The drag object
    // is also read anew, since a handler may have destroyed it.
    FillData(p, delta, RaycastTopmost(p.position));
    Send<IDragHandler>(p.dragObject.get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Pointer& p, const Vector2& position) {
    if (!p.pressed) return;
    p.position = position;
    GameObject* hit = RaycastTopmost(position);
    FillData(p, Vector2::zero, hit);
    Send<IPointerUpHandler>(p.pressObject.get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The release need not hit the same graphic, only one that leads to the same click object:
    // pressing a button's label and releasing on its background is a click.
    if (p.eligibleForClick && p.clickObject && FindHandlerObject<IPointerClickHandler>(hit) == p.clickObject.get())
        Send<IPointerClickHandler>(p.clickObject.get(), [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (p.dragging)
        Send<IEndDragHandler>(p.dragObject.get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Reset only after the calls, so handlers still see this pointer as pressed.
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressHit = p.pressObject = p.clickObject = p.dragObject = nullptr;
}

}  // namespace engine::ui
