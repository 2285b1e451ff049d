#pragma once
#include "engine/core/GameObject.h"

namespace torvex {

struct MyGameObjectExtensions {
    // The object's component of type T, added first when it has none.
    template <class T>
    static T& EnsureComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }
};

}  // namespace torvex
