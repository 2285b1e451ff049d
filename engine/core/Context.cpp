/*
 * Keeps per-client values in numbered slots, with a thread-local pointer choosing the context and
 * a process-wide one as the fallback.
 */
#include "engine/core/Context.h"

namespace engine {
namespace {
Context& DefaultContext() {
    static Context context;
    return context;
}
thread_local Context* tCurrent = nullptr;
}  // namespace

Context::~Context() {
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) slots_[*it].reset();
}

Context& Context::Current() { return tCurrent ? *tCurrent : DefaultContext(); }

void Context::SetCurrent(Context* context) { tCurrent = context; }

int Context::AllocateSlot() {
    static int next = 0;
    return next++;
}

void Context::Store(int slot, std::unique_ptr<SlotBase> value) {
    // Storing slot 5 in an empty context grows the vector to six, leaving slots 0 to 4 null.
    if (slot >= static_cast<int>(slots_.size())) slots_.resize(slot + 1);
    slots_[slot] = std::move(value);
    creationOrder_.push_back(slot);
}

}  // namespace engine
