#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace torvex {

class TouchArea;

// An on-screen button that holds a named button of the touch registry while a finger is on it. It does
// not track pointer ids: the release of whichever finger pressed it releases it.
class TouchButton final : public engine::Behaviour,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IDragHandler {
public:
    std::string _buttonName;
    engine::Handle<TouchArea> _bubbleTarget;   // may be empty

    // Show or hide its image; a hidden button ignores fingers and is released.
    void Enable();
    void Disable();
    void ReleaseButton();

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ShowImage(bool shown);

    bool mEnabled = false;
};

}  // namespace torvex
