#pragma once
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace torvex {

struct ObjectExtensions {
    // The object, or nullptr when it is absent or an engine object that has been destroyed (also
    // earlier in this same frame). A raw pointer is only good within the frame it was obtained in;
    // across frames keep a Handle, which this accepts too.
    template <class T>
    static T* Checked(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return object->destroyed() ? nullptr : object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            // An interface may be implemented by a component.
            auto* engineObject = dynamic_cast<const engine::Object*>(object);
            return engineObject && engineObject->destroyed() ? nullptr : object;
        } else {
            return object;
        }
    }

    template <class T>
    static T* Checked(const engine::Handle<T>& handle) {
        return handle.get();
    }
};

}  // namespace torvex
