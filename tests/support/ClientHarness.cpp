/*
 * Builds and steps the engines of several clients in index order, handing the current engine back
 * to client 0 after construction and after each step.
 */
#include "tests/support/ClientHarness.h"

namespace torvex::test {

ClientHarness::ClientHarness(int clients, std::uint64_t seed) {
    for (int i = 0; i < clients; ++i) {
        engine::EngineOptions options;
        // Seed 1 with three clients gives 1, 2 and 3: repeatable, yet different for each.
        options.seed = seed + static_cast<std::uint64_t>(i);
        engines_.push_back(std::make_unique<engine::Engine>(options));
    }
    engines_.front()->MakeCurrent();
}

ClientHarness::~ClientHarness() {
    // Tear down in reverse, each with itself current.
    while (!engines_.empty()) engines_.pop_back();
}

void ClientHarness::Step(float dt) {
    for (auto& e : engines_) e->Step(dt);
    engines_.front()->MakeCurrent();
}

void ClientHarness::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void ClientHarness::RunFor(float seconds, float dt) {
    // Rounds up: 1 s in steps of 0.3 s is 3.33, plus 0.999 is 4.33, so four frames.
    const int frames = static_cast<int>(seconds / dt + 0.999f);
    Run(frames, dt);
}

}  // namespace torvex::test
