#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/match/IFragHandler.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace torvex {

class LabelSystem;

// The enemy radar: for a few seconds after the local player spawns or kills, or for the whole life
// when the radar was bought, every name label shows whatever the range and the walls. The icon's fill
// shows the time left, refreshed twice a second. Kills reach it through the events listener on its
// object.
class EnemyIndicatorsManager final : public engine::Behaviour, public IFragHandler {
public:
    static constexpr float Duration = 5.f;            // seconds of game time after a spawn or a kill
    static constexpr float kIconRefreshInterval = 0.5f;

    engine::Handle<LabelSystem> _labelSystem;
    engine::Handle<engine::ui::Image> _icon;
    bool AlwaysEnabled = false;   // bought for this life; the respawn cycle sets it at every spawn

    void OnSpawn(engine::GameObject& pawn);
    void OnFrag(int victimId) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine RefreshIcon();
    float TimedFill() const;

    engine::Handle<engine::ui::Text> mText;
    float mStartTime = std::numeric_limits<float>::lowest();   // so the radar starts off
};

}  // namespace torvex
