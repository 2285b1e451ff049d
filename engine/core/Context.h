#pragma once
#include <memory>
#include <vector>

namespace engine {

// Holds the per-client values of every PerClient<T> of the process. Each Engine owns one; code that runs
// with no engine current (plain unit tests of value types) uses a process-wide default context.
class Context {
public:
    Context() = default;
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();
    static void SetCurrent(Context* context);   // nullptr selects the default context

    static int AllocateSlot();

    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot final : SlotBase {
        template <class... A>
        explicit Slot(A&&... args) : value(std::forward<A>(args)...) {}
        T value;
    };

    SlotBase* Find(int slot) const { return slot < static_cast<int>(slots_.size()) ? slots_[slot].get() : nullptr; }
    void Store(int slot, std::unique_ptr<SlotBase> value);

private:
    std::vector<std::unique_ptr<SlotBase>> slots_;
    std::vector<int> creationOrder_;   // destroyed in reverse, so later values may refer to earlier ones
};

}  // namespace engine
