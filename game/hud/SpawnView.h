#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "game/character/weapons/WeaponId.h"
#include "game/foundation/PointerDownHandler.h"
#include "game/frontend/WeaponSelection.h"
#include "game/hud/UIView.h"

namespace torvex {

// The view before each life. So far it holds only the spawn button and the flags the respawn cycle and
// the match driver read; the shop of extras and loadouts for the coming life come later, and until
// then nothing is bought.
class SpawnView final : public UIView {
public:
    engine::Handle<PointerDownHandler> _respawnButton;   // acts on pointer down

    // True while a spawn view is enabled (unlike UIView::IsShowing, one flag for every spawn view).
    static bool IsShowing() { return *sIsShowing; }
    // The spawn button was pressed since the view was last opened.
    bool RespawnRequested() const { return mRespawnRequested; }
    // The weapons the coming life starts with: the armoury's equipped set, in slot order, then the knife.
    std::vector<WeaponId> BoughtWeapons() const { return WeaponSelection::GetEquippedWeapons(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRespawnPressed(engine::GameObject& /*button*/) { mRespawnRequested = true; }

    bool mRespawnRequested = false;
    bool mListening = false;
    static inline engine::PerClient<bool> sIsShowing{false};
};

}  // namespace torvex
