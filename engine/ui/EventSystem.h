#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GraphicOrder.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

// Delivers the queued pointer, key and text input (see ui::Input) at frame step 3, before Update, in the
// order it arrived.
//
// Routing of one pointer:
// - A down goes to the topmost raycast target under the pointer (the highest canvas sortingOrder first,
//   then the graphic drawn last), and from there up the hierarchy to the first object with a pointer-down
//   handler, to every such handler on it. That object also gets the pointer's up, wherever the pointer is.
// - Drags go to the first object up from the target with a drag handler. A drag begins once the pointer
//   is pixelDragThreshold pixels from where it went down; the moves of one pointer in one frame are
//   merged into one drag, delivered before that pointer's next down or up, or at the end of the dispatch.
//   When the drag object is not the pressed object, the pressed object gets its up as the drag begins and
//   the click is cancelled (a press inside a scroll view that turns into scrolling is no click).
// - On release: up, then click (only when the release is over the object that would have been clicked at
//   the press), then end drag.
// Graphics under a RectMask are hit only inside the mask's rectangle.
// Handlers are called only on active objects and enabled components.
class EventSystem final : public EngineService {
public:
    // The current client's event system.
    static EventSystem& Current();

    int pixelDragThreshold = 10;

    // The queue behind ui::Input.
    struct InputRecord {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
        Kind kind = Kind::PointerMove;
        int pointerId = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    void Enqueue(InputRecord record);

    bool GetKey(KeyCode key) const { return Index(key) >= 0 && held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return Index(key) >= 0 && wentDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return Index(key) >= 0 && wentUp_[Index(key)]; }

    // The object typed text goes to. Changing it tells the old one OnDeselect, then the new one OnSelect.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    // The topmost raycast target at a screen point, or nullptr.
    GameObject* RaycastTopmost(const Vector2& screenPoint);
    // Pointers that are down now.
    int pressedPointerCount() const;
    bool IsPointerPressed(int pointerId) const;

    void PointerEvents() override;

private:
    struct Pointer {
        int id = 0;
        bool pressed = false;
        bool movePending = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 pressPosition;
        Vector2 deliveredPosition;   // where the last delivered movement ended
        Handle<GameObject> pressHit, pressObject, clickObject, dragObject;
    };

    static int Index(KeyCode key) {
        const int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount ? i : -1;
    }
    Pointer& FindOrAdd(int id);
    void Process(const InputRecord& record);
    void Down(Pointer& p, const Vector2& position);
    void Up(Pointer& p, const Vector2& position);
    void FlushMove(Pointer& p);
    void FillData(const Pointer& p, const Vector2& delta, GameObject* hit);
    template <class I>
    static GameObject* FindHandlerObject(GameObject* from);
    template <class I, class Call>
    void Send(GameObject* target, Call&& call);

    std::vector<InputRecord> queue_;
    std::vector<InputRecord> processing_;
    std::vector<Pointer> pointers_;
    std::vector<int> pendingMoves_;   // pointer ids in the order their first move of the dispatch came
    std::array<bool, kKeyCodeCount> held_{}, wentDown_{}, wentUp_{};
    Handle<GameObject> selected_;
    GraphicOrder order_;
    PointerEventData data_;
    // Handlers collected before calls, one list per nesting level (a handler may cause more events).
    std::vector<std::vector<Handle<Component>>> scratch_;
    int depth_ = 0;
};

}  // namespace engine::ui
