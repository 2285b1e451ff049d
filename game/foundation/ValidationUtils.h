#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

// Checks that references wired by a scene builder point at objects of the expected make-up.
struct ValidationUtils {
    // Clears the reference when its object has no component of type T.
    template <class T>
    static void ValidateComponent(engine::Handle<engine::GameObject>& reference) {
        if (engine::GameObject* object = reference.get(); object && !object->GetComponent<T>()) reference.Reset();
    }

    // Removes, walking from the last entry to the first, every present object with no component of
    // type T on itself or below it (inactive children count). Absent entries stay.
    template <class T>
    static void ValidateComponents(std::vector<engine::Handle<engine::GameObject>>& objects) {
        for (auto i = objects.size(); i-- > 0;) {
            engine::GameObject* object = objects[i].get();
            if (object && !object->GetComponentInChildren<T>(true)) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
};

}  // namespace torvex
