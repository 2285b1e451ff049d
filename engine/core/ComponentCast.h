#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/TypeTable.h"

namespace engine {

// The cast behind the component look-ups. They try every component of an object against the wanted
// class, most of them fail, and a failed cast walks the component's class tree comparing class names
// (this standard library does not merge type names). Whether a component is a T, and where its T part
// sits, depends only on its own class: each class is cast once and the answer kept, per wanted class and
// per thread (look-ups also run off the main thread), so the answer is always the cast's.
template <class T>
class ComponentCast {
public:
    static T* From(Component* c) {
        const std::ptrdiff_t offset = table_.Get(typeid(*c), [c] {
            T* t = dynamic_cast<T*>(c);
            return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
        });
        return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    // From the Component part to the T part; kNotA when the class is not a T.
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    // A game has a few dozen component classes.
    static inline thread_local TypeTable<std::ptrdiff_t, 128> table_;
};

}  // namespace engine
