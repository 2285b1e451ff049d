/*
 * Deactivates the target object on a click, or at enabling when MyDebug::IsAI is set.
 */
#include "game/hud/HideGameObjectOnClick.h"

#include "game/foundation/MyDebug.h"

namespace torvex {

void HideGameObjectOnClick::OnEnable() {
    if (MyDebug::IsAI) OnClick();
}

void HideGameObjectOnClick::OnClick() {
    if (engine::GameObject* go = _gameObjectToHide.get()) go->SetActive(false);
}

}  // namespace torvex
