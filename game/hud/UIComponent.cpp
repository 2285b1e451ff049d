#include "game/hud/UIComponent.h"

namespace torvex {

void UIComponent::Awake() { mGO = &gameObject(); }

void UIComponent::OnDisable() {
    // Only a disabled component hides its object: when a parent was deactivated (or the object is being
    // destroyed, which reads null) the object's own flag stays as it was, so it shows with its parent.
    if (!AutoGameObjectDeactivation()) return;
    if (engine::GameObject* go = mGO.get(); go && go->activeInHierarchy()) go->SetActive(false);
}

void UIComponent::ShowForSeconds(float seconds) {
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy()) StartRoutine(WaitAndHide(seconds));
}

engine::Routine UIComponent::WaitAndHide(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    gameObject().SetActive(false);
}

}  // namespace torvex
