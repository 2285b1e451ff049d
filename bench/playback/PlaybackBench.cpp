// Cost of one frame of remote playback for 11 remote pawns (a full room of 12 seen from one client):
// each pawn's playback step and fall extrapolation's late step, with records arriving at the match's
// stream rate, and the whole third-person presentation: the animator posing each jointed figure from
// its speeds, footsteps from its feet, the weapon in its hand and the upper-body aim. Every global allocation made while a timed frame runs is counted and reported as
// "allocs" per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "bench/support/AllocationCounter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnFallExtrapolation.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnInterpolation.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnVisibility.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/match/QuorelConnector.h"
#include "game/scenes/CharacterFigure.h"


namespace {

using engine::Vector3;
using namespace torvex;

constexpr int kRemotePawns = 11;
// The weapon model templates, before the first engine starts.
const bool kTemplatesRegistered = (CharacterFigure::Register(), true);
constexpr double kFrame = 1.0 / 60.0;

// One client with 11 remote pawn bodies carrying the parts that playback touches, each walking a
// circle of its own; records are handed to the playback as the state stream would.
class PlaybackRoom {
public:
    explicit PlaybackRoom(bool seen) {
        engine::Screen::SetSize(800, 600);
        for (int i = 0; i < kRemotePawns; ++i) {
            auto& body = engine::GameObject::Create("Body");
            body.SetActive(false);   // wakes once all its parts are there, as a built body does
            const CharacterFigure::Bones figure = CharacterFigure::Build(body, team_);
            auto& aimTarget = engine::GameObject::Create("AimTarget", &body.transform());
            body.AddComponent<PawnMovement>()._aimTarget = &aimTarget;
            body.AddComponent<PawnInterpolation>();
            body.AddComponent<PawnFallExtrapolation>();
            body.AddComponent<PawnInterestManagement>();
            body.AddComponent<PawnVisibility>();
            CharacterFigure::AddPresentation(body, figure, aimTarget);
            body.SetActive(true);
            auto view = std::make_shared<PawnComponent::ViewInfo>();
            view->ownerId = i + 2;
            PawnComponent::AttachBody(body, view, true);
            body.GetComponent<PawnWeaponModels>()->BotChangeWeaponModel(WeaponId::CQ16);
            pawns_[static_cast<std::size_t>(i)] = body.GetComponent<PawnInterpolation>();
        }
        if (seen) {
            // One rendered frame marks every body as seen; the timed frames run no render step, so
            // they stay seen and are placed every frame, the dearer case.
            auto& eye = engine::GameObject::Create("Camera");
            eye.transform().SetPosition(Vector3(0.f, 5.f, -40.f));
            eye.SetTag("MainCamera");   // footsteps are heard near the main camera
            eye.AddComponent<engine::Camera>();
            engine_.Step(static_cast<float>(kFrame));
            engine::Engine::Current().Service<engine::NullRenderBackend>().Render();
        } else {
            engine_.Step(static_cast<float>(kFrame));
        }
        // Half a second of records, so that playback has something to blend from the first timed frame.
        for (int f = 0; f < 30; ++f) Frame();
    }

    // One frame: advance the clock, hand over the records that fall due, run the per-frame and late steps.
    void Frame() {
        engine::Clock& clock = engine_.clock();
        clock.time += kFrame;
        clock.unscaledTime += kFrame;
        clock.deltaTime = clock.unscaledDeltaTime = static_cast<float>(kFrame);
        ++clock.frameCount;
        roundTime_ += kFrame;
        if (roundTime_ >= nextRecord_) {
            nextRecord_ += 1.0 / QuorelConnector::kStreamRate;
            for (int i = 0; i < kRemotePawns; ++i) {
                const float angle = static_cast<float>(roundTime_) * 0.8f + static_cast<float>(i);
                const Vector3 centre(static_cast<float>(i % 4) * 12.f - 18.f, 0.05f, static_cast<float>(i / 4) * 12.f - 12.f);
                pawns_[static_cast<std::size_t>(i)]->AddState(static_cast<float>(roundTime_),
                                                              centre + Vector3(std::sin(angle), 0.f, std::cos(angle)) * 5.f,
                                                              angle * 57.3f, 5.f, false);
            }
        }
        engine_.world().RunUpdate();
        engine_.world().RunLateUpdate();
        engine::AnimationSystem::Current().AfterLateUpdate();
    }

    // Pawns placed by the playback in the last frame.
    int Placed() const {
        int placed = 0;
        for (const PawnInterpolation* pawn : pawns_) placed += pawn->PositionReady();
        return placed;
    }

private:
    engine::Engine engine_;
    std::shared_ptr<engine::Material> team_ = std::make_shared<engine::Material>("Team");
    std::array<PawnInterpolation*, kRemotePawns> pawns_{};
    double roundTime_ = 10.0;
    double nextRecord_ = 10.0;
};

void Run(benchmark::State& state, bool seen) {
    PlaybackRoom room(seen);
    torvex::bench::AllocationCounter::Reset();
    long placed = 0;
    for (auto _ : state) {
        torvex::bench::AllocationCounter::Begin();
        room.Frame();
        torvex::bench::AllocationCounter::End();
        placed += room.Placed();
    }
    state.counters["placed"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(torvex::bench::AllocationCounter::Count()), benchmark::Counter::kAvgIterations);
}

// Unseen pawns are placed at most five times a second.
void RemotePlaybackFrameUnseen(benchmark::State& state) { Run(state, false); }
BENCHMARK(RemotePlaybackFrameUnseen);

// Seen pawns are placed every frame.
void RemotePlaybackFrameSeen(benchmark::State& state) { Run(state, true); }
BENCHMARK(RemotePlaybackFrameSeen);

}  // namespace

BENCHMARK_MAIN();
