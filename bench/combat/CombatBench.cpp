// Cost of one frame of a full room firing: twelve armed pawns, four with shotguns and eight with
// rifles, each shooting the next pawn once a frame, and two grenades going off among them. Timed: every
// pellet's ray, the hit boxes handing the damage to the victims' health, the grenades' flight step,
// area damage, pooled explosion effects and sounds, the running totals, and the frame whose late step
// raises the damage totals to the victims' owners through the room service. Between frames (not timed)
// each victim starts a new life so the totals never saturate and every frame sends.
//
// BM_CombatSounds: the world's combat sounds from the match's pool, with the heap allocations they make.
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
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/SoundManager.h"
#include "game/foundation/GameLayers.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "bench/support/AllocationCounter.h"
#include "tests/support/RoomHarness.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace torvex;

constexpr int kPawns = 12;
constexpr int kShotguns = 4;
constexpr int kGrenades = 2;   // going off in every frame

// The combat sound and the explosion pool as the match scene holds them.
void BuildCombatScene() {
    if (!engine::Templates::Has(Grenade::kTemplateName)) CombatSceneBuilder::Register();
    auto& sound = GameObject::Create("SoundManager");
    sound.SetActive(false);
    auto& manager = sound.AddComponent<SoundManager>();
    manager._oneShotTemplate = "OneShotAudio";
    manager._explosionSound = engine::AudioClip::Create(1.f);
    manager._grenadeTouchSound = engine::AudioClip::Create(0.1f);
    manager._playerHitSounds = {engine::AudioClip::Create(0.1f)};
    manager._gruntSounds = {engine::AudioClip::Create(0.3f)};
    manager._wallHitSounds = {engine::AudioClip::Create(0.2f)};
    manager._footStepSounds = {engine::AudioClip::Create(0.1f), engine::AudioClip::Create(0.1f), engine::AudioClip::Create(0.1f)};
    sound.SetActive(true);
    auto& pool = GameObject::Create("ExplosionPool");
    pool.SetActive(false);
    pool.AddComponent<ExplosionPool>()._explosionTemplate = Explosion::kTemplateName;
    pool.SetActive(true);
}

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

    // Every pawn fires once at the next one and two grenades fall due, then the frame runs.
    void Frame() {
        room_.On(0, [&] {
            for (int i = 0; i < kPawns; ++i) {
                weapons_[i]->FillAmmo();
                weapons_[i]->TryShoot(aims_[i], 1.f, Team::Unassigned);
            }
            for (int g = 0; g < kGrenades; ++g) {
                const Vector3 at = bodies_[static_cast<std::size_t>(g * kPawns / kGrenades)]->transform().position() + Vector3(0.f, 0.3f, 1.f);
                auto& grenade = *engine::Instantiate(Grenade::kTemplateName, at).GetComponent<Grenade>();
                grenade.Throw(at, Vector3::up, engine::net::Network::time() - grenade.timeToExplode,
                              engine::net::Network::localPlayerId(), Team::Unassigned);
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
        BuildCombatScene();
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
            CombatSceneBuilder::AddExplosionHitReceiver(body);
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

// Every kind of placed combat sound once a frame, each from a free pooled source; the pool and the pump
// slots are made when the scene wakes, so a sound allocates nothing.
void BM_CombatSounds(benchmark::State& state) {
    torvex::test::ClientHarness clients(1, 3);
    BuildCombatScene();
    clients.Step();
    // One round before counting: the headless backend's record of a frame's sounds grows to its size once.
    SoundManager::PlayExplosion(Vector3::zero);
    SoundManager::PlayGrenadeHit(Vector3::zero);
    SoundManager::PlayHitAndGrunt(Vector3::zero);
    SoundManager::PlayWallHitSound(Vector3::zero);
    SoundManager::PlayFootstep(Vector3::zero, false);
    clients.RunFor(1.1f);
    using torvex::bench::AllocationCounter;
    AllocationCounter::Reset();
    long sounds = 0;
    for (auto _ : state) {
        AllocationCounter::Begin();
        SoundManager::PlayExplosion(Vector3(1.f, 0.f, 2.f));
        SoundManager::PlayGrenadeHit(Vector3(1.f, 0.f, 2.f));
        SoundManager::PlayHitAndGrunt(Vector3(0.f, 0.f, 3.f));
        SoundManager::PlayWallHitSound(Vector3(0.f, 0.f, 2.f));
        SoundManager::PlayFootstep(Vector3(0.f, 0.f, 4.f), false);
        AllocationCounter::End();
        sounds += 5;
        state.PauseTiming();
        clients.RunFor(1.1f);   // every source free again
        state.ResumeTiming();
    }
    state.counters["allocs_per_sound"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count()) / static_cast<double>(sounds));
}
BENCHMARK(BM_CombatSounds)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
