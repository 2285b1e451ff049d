#pragma once
#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IHitBox.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"

namespace torvex::test {

// Records what a weapon asks of its owner; refuses animations while `busy`.
struct FakeWeaponOwner : IWeaponFX, IWeaponSync {
    bool busy = false;
    std::vector<bool> shotFX;            // isLastShot of each accepted shot
    std::vector<int> reloadAnims;        // playCount of each accepted reload
    std::vector<engine::Vector3> decals;
    int finishedReloads = 0;
    int shotMessages = 0;
    int reloadMessages = 0;
    int wallHitMessages = 0;

    float GetShotDuration() override { return 0.1f; }
    bool TryPlayReloadAnim(int playCount) override {
        if (busy) return false;
        reloadAnims.push_back(playCount);
        return true;
    }
    bool TryPlayShotFX(bool isLastShot) override {
        if (busy) return false;
        shotFX.push_back(isLastShot);
        return true;
    }
    void DrawBulletHoleDecal(const engine::Vector3& point, const engine::Vector3&) override { decals.push_back(point); }
    void FinishReloading() override { ++finishedReloads; }
    void SendShotMessage() override { ++shotMessages; }
    void SendReloadMessage() override { ++reloadMessages; }
    void SendShotWithWallHitMessage(const engine::Vector3&, const engine::Vector3&) override { ++wallHitMessages; }
};

// Gives the queued rays in turn, then keeps giving the last one.
struct ScriptedAim : IAiming {
    std::deque<engine::Ray> rays;
    engine::Ray last;
    engine::Ray GetAim() override {
        if (!rays.empty()) {
            last = rays.front();
            rays.pop_front();
        }
        return last;
    }
};

// A damageable target that is not a pawn; counts the damage it is handed.
class TargetBox final : public engine::Behaviour, public IHitBox {
public:
    bool damageable = true;
    bool head = false;
    int damageTaken = 0;

    PawnHealth* Pawn() const override { return nullptr; }
    bool IsHead() const override { return head; }
    void TakeDamage(int damage, int, Team, const engine::Vector3&, const engine::Vector3&) override {
        damageTaken += damage;
    }
    bool CanTakeDamage(Team) const override { return damageable; }
};

}  // namespace torvex::test
