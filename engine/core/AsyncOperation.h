#pragma once
#include <memory>

namespace engine {

// Progress of background work (a scene load). Copies share one state; a routine may co_await it.
class AsyncOperation {
public:
    struct State {
        float progress = 0.f;
        bool done = false;
    };

    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    float progress() const { return state_->progress; }

    void SetProgress(float progress) { state_->progress = progress; }
    void Complete() {
        state_->progress = 1.f;
        state_->done = true;
    }
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
