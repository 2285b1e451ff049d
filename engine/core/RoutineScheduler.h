#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Resumes the routines of one engine, first in, first out, once per frame after the Update step.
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

    std::vector<std::shared_ptr<RoutineState>> waiting_;
    std::vector<std::shared_ptr<RoutineState>> resuming_;
};

}  // namespace engine
