#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f};
    Color pressedColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f};
    Color selectedColor{245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f};
    Color disabledColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f};
    float colorMultiplier = 1.f;
};

// Base of the controls the user operates (button, toggle, slider, input field): the interactable flag,
// the pressed state and the tint of the target graphic. Touch has no hover, so the highlighted colour is
// only recorded, never shown. Tints switch at once.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    ColorBlock colors;
    // The graphic tinted by the state; when unset it is the graphic on the same object, found on wake.
    Handle<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active.
    bool IsInteractable() const;
    // A pointer went down on it and has not come up yet.
    bool isPressed() const { return !pressedPointers_.empty(); }
    Color CurrentTint() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    std::vector<int> pressedPointers_;
};

}  // namespace engine::ui
