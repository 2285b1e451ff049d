/*
 * Queues calls by target and name, and runs them once game time reaches their due time. Only the
 * name is stored, so the function is looked up once to reject unknown names and again when it
 * runs. Each entry also holds the target's life record, which shows whether the raw pointer may
 * still be used.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

void DelayedCalls::Schedule(Behaviour& target, const std::string& name, double due) {
    if (!target.FindInvokable(name)) {
        Log::Warning("Invoke: \"" + name + "\" is not a delayed call of " + target.name());
        return;
    }
    calls_.push_back({due, order_++, &target, target.life(), name});
}

void DelayedCalls::Cancel(const Behaviour& target, const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == &target && c.name == name; });
}

void DelayedCalls::CancelAll(const Behaviour& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == &target; });
}

bool DelayedCalls::IsPending(const Behaviour& target, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target == &target && c.name == name && c.life->object; });
}

void DelayedCalls::RunDue(double now) {
    // Due calls are moved out before any runs, because a callback may schedule more and so change
    // calls_.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        // Two calls due at 3.0 run in the order they were scheduled.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Call& c : due) {
        // An earlier call in this pass may have destroyed the target.
        if (!c.life->object) continue;
        if (const auto* fn = c.target->FindInvokable(c.name)) (*fn)();
    }
}

}  // namespace engine
