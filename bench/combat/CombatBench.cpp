// Cost of one frame of a full room firing: twelve armed pawns, four with shotguns and eight with
// rifles, each shooting the next pawn once a frame. Timed: every pellet's ray, the hit boxes handing the
// damage to the victims' health, the running totals, and the frame whose late step raises the damage
// totals to the victims' owners through the room service. Between frames (not timed) each victim starts
// a new life so the totals never saturate and every frame sends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/net/Network.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/weapons/HitBox.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/IAiming.h"
#include "game/character/weapons/IWeaponFX.h"
#include "game/character/weapons/IWeaponSync.h"
#include "game/character/weapons/WeaponFactory.h"
#include "game/foundation/GameLayers.h"
#include "tests/support/RoomHarness.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace torvex;

constexpr int kPawns = 12;
constexpr int kShotguns = 4;

// Accepts every shot and reload at once: the first-person view is not part of this measurement.
struct BenchOwner final : IWeaponFX, IWeaponSync {
    int messages = 0;
    float GetShotDuration() override { return 0.1f; }
    bool TryPlayReloadAnim(int) override { return true; }
    bool TryPlayShotFX(bool) override { return true; }
    void DrawBulletHoleDecal(const Vector3&, const Vector3&) override {}
    void FinishReloading() override {}
    void SendShotMessage() override { ++messages; }
    void SendReloadMessage() override {}
    void SendShotWithWallHitMessage(const Vector3&, const Vector3&) override { ++messages; }
};

// Aims from a shooter's eye at its target's chest.
struct FixedAim final : IAiming {
    engine::Ray ray;
    engine::Ray GetAim() override { return ray; }
};

class CombatRoom {
public:
    CombatRoom() : room_(1, 7) {
        room_.On(0, [] { GameLayers::Register(); });
        room_.ConnectAll();
        room_.On(0, [] {
            engine::net::RoomOptions options;
            options.maxPlayers = 12;
            engine::net::Network::CreateRoom("bench", options);
        });
        room_.RunUntil([&] { return room_.InRoom(0); });
        room_.On(0, [&] {
            Build();
            for (int i = 0; i < kPawns; ++i) Attach(i);
        });
        // Past the spawn protection, which follows the room's clock.
        room_.Run(static_cast<int>(PawnHealth::kSpawnProtectionSeconds * 60) + 30);
    }

    // Every pawn fires once at the next one, then the frame runs.
    void Frame() {
        room_.On(0, [&] {
            for (int i = 0; i < kPawns; ++i) {
                weapons_[i]->FillAmmo();
                weapons_[i]->TryShoot(aims_[i], 1.f, Team::Unassigned);
            }
        });
        room_.Step();
    }

    // A new life for every victim: totals back to 0, then one frame to let the spawn protection end.
    void NewLives() {
        room_.On(0, [&] {
            for (int i = 0; i < kPawns; ++i) {
                PawnComponent::DetachBody(*bodies_[i]);
                Attach(i);
            }
        });
        room_.Step();
    }

    int Sent() const { return owner_.messages; }
    // The damage this client has dealt so far in the victims' current lives.
    int DamageTotals() {
        int sum = 0;
        for (auto* body : bodies_) sum += body->GetComponent<PawnHealth>()->TotalDamageByMe();
        return sum;
    }

private:
    // Another player's pawn: its owner decides its damage.
    void Attach(int i) {
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->viewID = (i + 2) * 1000 + 1;
        view->ownerId = i + 2;
        PawnComponent::AttachBody(*bodies_[i], view, true);
    }

    void Build() {
        factory_ = std::make_unique<WeaponFactory>(owner_, owner_, 1, false);
        for (int i = 0; i < kPawns; ++i) {
            const float angle = 2.f * engine::Mathf::PI * static_cast<float>(i) / kPawns;
            const Vector3 at(10.f * std::sin(angle), 0.f, 10.f * std::cos(angle));
            auto& body = GameObject::Create("Pawn");
            body.transform().SetPosition(at);
            body.AddComponent<PawnHealth>();
            auto& trunk = GameObject::Create("Trunk", &body.transform());
            trunk.transform().SetLocalPosition({0.f, 0.9f, 0.f});
            trunk.AddComponent<engine::BoxCollider>().SetSize({0.7f, 1.5f, 0.7f});
            trunk.AddComponent<HitBox>();
            auto& head = GameObject::Create("Head", &body.transform());
            head.transform().SetLocalPosition({0.f, 1.62f, 0.f});
            head.AddComponent<engine::SphereCollider>().SetRadius(0.18f);
            head.AddComponent<HitBox>()._isHead = true;
            bodies_.push_back(&body);
            weapons_.push_back(factory_->CreateWeapon(i < kShotguns ? WeaponId::Shotgun : WeaponId::CQ16));
        }
        for (int i = 0; i < kPawns; ++i) {
            const Vector3 from = bodies_[i]->transform().position() + Vector3(0.f, 1.6f, 0.f);
            const Vector3 to = bodies_[(i + 1) % kPawns]->transform().position() + Vector3(0.f, 1.0f, 0.f);
            aims_[i].ray = engine::Ray(from, (to - from).normalized());
        }
    }

    torvex::test::RoomHarness room_;
    BenchOwner owner_;
    std::unique_ptr<WeaponFactory> factory_;
    std::vector<GameObject*> bodies_;
    std::vector<std::unique_ptr<HitscanWeapon>> weapons_;
    FixedAim aims_[kPawns];
};

void BM_CombatFrame(benchmark::State& state) {
    CombatRoom room;
    double damage = 0;
    for (auto _ : state) {
        room.Frame();
        state.PauseTiming();
        damage += room.DamageTotals();
        room.NewLives();
        state.ResumeTiming();
    }
    // Per frame: the damage the twelve shots dealt (a check that the rays hit), and the shots that
    // struck no pawn.
    state.counters["damage"] = benchmark::Counter(damage, benchmark::Counter::kAvgIterations);
    state.counters["misses"] = benchmark::Counter(room.Sent(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
