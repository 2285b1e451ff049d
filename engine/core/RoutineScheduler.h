#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Resumes the routines of one engine, first in, first out, once per frame after the Update step.
//
// A routine that ends by an exception is kept until the routine awaiting it takes the error at its
// co_await. One that nobody awaits is logged at the end of the frame's routine pass: a child's first
// step runs inside StartRoutine, before its parent's co_await, so the failure cannot be judged unclaimed
// at the moment it happens.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over without running it; Run then takes its first step.
    std::shared_ptr<RoutineState> Adopt(Behaviour& owner, Routine routine);
    void Run(std::shared_ptr<RoutineState> state) { Step(std::move(state)); }
    void ResumeDue();
    // Marks the routine stopped. A running routine ends at its next suspension; its frame is freed when
    // it is not running.
    static void Stop(RoutineState& state) { state.stopped = true; }
    void DestroyAll();

    std::size_t waitingCount() const { return waiting_.size(); }

private:
    bool Ready(const RoutineState& state, int frame) const;
    // Runs the routine up to its next suspension; keeps it waiting unless it ended or was stopped.
    void Step(std::shared_ptr<RoutineState> state);
    static void Free(RoutineState& state);
    // Drops the hold of a routine waiting for a child on that child's error.
    static void ReleaseChild(RoutineState& state);
    // Logs each failed routine that no awaiter took and none is waiting for; forgets the rest once taken.
    void ReportUncaught();

    std::vector<std::shared_ptr<RoutineState>> waiting_;
    std::vector<std::shared_ptr<RoutineState>> resuming_;
    std::vector<std::shared_ptr<RoutineState>> failed_;
    std::vector<std::shared_ptr<RoutineState>> reporting_;
};

}  // namespace engine
