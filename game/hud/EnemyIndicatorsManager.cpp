/*
 * Turns spawns and frags into a window of time in which the label system is told to show every
 * label. OnSpawn and OnFrag only restamp mStartTime; Update compares it with the clock and writes
 * the result to ForceShowAll, while the routine begun in Start mirrors the remaining time on the
 * icon.
 */
#include "game/hud/EnemyIndicatorsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/hud/LabelSystem.h"

namespace torvex {

void EnemyIndicatorsManager::Awake() {
    if (engine::ui::Image* icon = _icon.get())
        mText = engine::Handle<engine::ui::Text>(icon->GetComponentInChildren<engine::ui::Text>(true));
}

void EnemyIndicatorsManager::OnEnable() { PawnEvents::LocalPlayerSpawned->Add<&EnemyIndicatorsManager::OnSpawn>(this); }

void EnemyIndicatorsManager::OnDisable() { PawnEvents::LocalPlayerSpawned->Remove<&EnemyIndicatorsManager::OnSpawn>(this); }

void EnemyIndicatorsManager::OnSpawn(engine::GameObject&) { mStartTime = engine::Time::time(); }

// A new event restarts the window instead of extending it: a spawn at 10 s and a frag at 13 s keep
// the radar on until 18 s.
void EnemyIndicatorsManager::OnFrag(int) { mStartTime = engine::Time::time(); }

void EnemyIndicatorsManager::Update() {
    if (LabelSystem* labels = _labelSystem.get())
        labels->ForceShowAll = AlwaysEnabled || engine::Time::time() < mStartTime + Duration;
}

void EnemyIndicatorsManager::Start() { StartRoutine(RefreshIcon()); }

float EnemyIndicatorsManager::TimedFill() const {
    if (AlwaysEnabled) return 1.f;
    // Falls from 1 to 0 across the window: 2 s after the stamp, 1 - 2/5 gives 0.6. The clamp holds
    // it at 0 after the window and before the first event, when the stamp is the lowest float.
    return 1.f - std::clamp((engine::Time::time() - mStartTime) / Duration, 0.f, 1.f);
}

engine::Routine EnemyIndicatorsManager::RefreshIcon() {
    if (engine::ui::Image* icon = _icon.get()) icon->SetFillAmount(0.f);
    while (true) {
        const float fill = TimedFill();
        if (engine::ui::Text* text = mText.get()) text->SetEnabled(fill > 0.f);
        if (engine::ui::Image* icon = _icon.get()) icon->SetFillAmount(fill);
        co_await engine::Wait::Seconds(kIconRefreshInterval);
    }
}

}  // namespace torvex
