#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"

namespace torvex::test {

inline constexpr float kFrame = 1.f / 60.f;

// Steps several clients (engines) on one thread, in a fixed order, frame by frame. Client 0 is current
// between steps; On(i, fn) runs a check with client i current.
class ClientHarness {
public:
    explicit ClientHarness(int clients = 1, std::uint64_t seed = 1);
    ~ClientHarness();

    int size() const { return static_cast<int>(engines_.size()); }
    engine::Engine& engine(int i = 0) { return *engines_.at(i); }

    // One frame of every client, then client 0 is current again.
    void Step(float dt = kFrame);
    void Run(int frames, float dt = kFrame);
    // Frames of `dt` until at least `seconds` of real time have passed.
    void RunFor(float seconds, float dt = kFrame);
    // Steps until `done` holds, at most `maxFrames` frames; whether it holds at the end.
    template <class F>
    bool RunUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    template <class F>
    auto On(int i, F&& fn) {
        engine::Engine::Scope scope(engine(i));
        return fn();
    }

private:
    std::vector<std::unique_ptr<engine::Engine>> engines_;
};

}  // namespace torvex::test
