// The engine's CPU time for one frame of a full match at 1280x720 with the headless render backend:
// scene traversal, the visibility pass, particle and trail upkeep and placing the HUD (headless, its draw
// commands are made only when the list is read, as the counter below does once). Scene: "BenchArena"
// (about 300 map pieces, 12 pawns, a HUD canvas). Headless, the pass decides only the renderers whose
// visibility someone reads; the second run has every renderer's read (frustum culling of all of them,
// as a drawing backend does).
// The time column is per frame; target: under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawListBuilder.h"

namespace {

void RunFrames(benchmark::State& state, bool everyRendererRead) {
    engine::Engine game;
    engine::Screen::SetSize(1280, 720);
    game.scenes().LoadNow("BenchArena");
    if (everyRendererRead) {
        engine::Engine::Scope scope(game);
        for (engine::Renderer* renderer : engine::RenderBackend::Current().renderers()) renderer->TrackVisibility();
    }
    game.Run(10, 1.f / 60.f);   // warm: pending starts, first allocations
    for (auto _ : state) game.Step(1.f / 60.f);
    engine::Engine::Scope scope(game);
    state.counters["renderers"] = static_cast<double>(engine::RenderBackend::Current().renderers().size());
    state.counters["ui_commands"] = static_cast<double>(engine::ui::DrawListBuilder::Current().drawList().commands().size());
}

void BM_FullMatchFrameNullBackend(benchmark::State& state) { RunFrames(state, false); }
void BM_FullMatchFrameNullBackendEveryRendererRead(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FullMatchFrameNullBackend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullMatchFrameNullBackendEveryRendererRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
