#include "game/hud/SpawnView.h"

#include "game/foundation/MyDebug.h"

namespace torvex {

void SpawnView::OnEnable() {
    *sIsShowing = true;
    mRespawnRequested = MyDebug::IsAI;
    if (PointerDownHandler* button = _respawnButton.get()) {
        button->PointerDown.Add<&SpawnView::OnRespawnPressed>(this);
        mListening = true;
    }
}

void SpawnView::OnDisable() {
    *sIsShowing = false;
    if (PointerDownHandler* button = _respawnButton.get(); button && mListening)
        button->PointerDown.Remove<&SpawnView::OnRespawnPressed>(this);
    mListening = false;
}

}  // namespace torvex
