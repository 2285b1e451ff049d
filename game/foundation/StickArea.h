#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace torvex {

class TouchJoystick;

// The area of a floating stick: the stick is hidden until a finger lands in the area, then appears
// centred under that finger and takes the finger's events; lifting the finger hides it again.
class StickArea final : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IDragHandler {
public:
    engine::Handle<TouchJoystick> _stick;

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::RectTransform> mRectTransform;
};

}  // namespace torvex
