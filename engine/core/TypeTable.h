#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// A value worked out once per class and kept: what a cast found about a component's class, say. Keyed
// by the address of the class's type_info, open addressing, no allocation. A class with two type_info
// objects (loaded twice) gets two entries, each worked out for itself. When every slot is taken the
// value is worked out every time.
template <class V, std::size_t Slots>
class TypeTable {
    static_assert((Slots & (Slots - 1)) == 0, "a power of two, for the probe's mask");

public:
    template <class Find>
    V Get(const std::type_info& type, Find&& find) {
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(&type) >> 4) & (Slots - 1);
        for (std::size_t probe = 0; probe < Slots; ++probe, slot = (slot + 1) & (Slots - 1)) {
            Entry& e = entries_[slot];
            if (e.type == &type) return e.value;
            if (e.type) continue;
            e.value = find();
            e.type = &type;
            return e.value;
        }
        return find();
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        V value{};
    };
    std::array<Entry, Slots> entries_{};
};

}  // namespace engine
