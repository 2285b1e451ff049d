#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/PawnController.h"
#include "game/foundation/KillListener.h"

namespace torvex {

// The death camera, on the main camera's object. From the local player's death to the next spawn it
// flies the camera to a point 3 m in front of the killer at head height (short of any wall between) and
// keeps it looking at the killer's head. Online the killer is found by player id; offline the health
// component names the bot through SetKillerBot.
class FollowKiller final : public KillListener {
public:
    static constexpr float kHeadHeight = 1.5f;
    static constexpr float kDistanceInFront = 3.f;
    static constexpr float kObstacleRadius = 0.5f;
    // How far the camera keeps off a wall it would otherwise pass through.
    static constexpr float kWallClearance = 1.f;
    // Fraction of the remaining way per second.
    static constexpr float kFlySpeed = 10.f;

    // The scene's death camera, set when it starts.
    static inline engine::PerClient<engine::Handle<FollowKiller>> sInstance;

    // Offline: the bot that killed the local player, or nullptr when the player killed itself.
    static void SetKillerBot(engine::Transform* bot);

    // The pawn followed, or nullptr (none yet, or its body went back to the pool).
    engine::Transform* Target() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnLocalPlayerWasKilledBy(int killerId) override;
    void OnLocalPlayerSpawned() override;

private:
    // The local player's own body, while it is attached.
    static engine::Transform* OwnPawn();
    // Follows `target` (nullptr: nothing to follow); true when there is one.
    bool Follow(engine::Transform* target);

    engine::Vector3 mTargetCameraPosition;
    engine::Handle<engine::Transform> mKillerTransform;
    // The life of the followed body: a pooled body that is reused for someone else's pawn is not the
    // killer any more.
    std::weak_ptr<PawnController::ViewInfo> mKillerLife;
    bool mKillerHasLife = false;
};

}  // namespace torvex
