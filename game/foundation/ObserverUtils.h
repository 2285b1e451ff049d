#pragma once
#include <functional>
#include <vector>

#include "game/foundation/ObjectExtensions.h"

namespace torvex {

// Helpers for lists of observers whose entries may be absent or destroyed (pointers or handles).
struct ObserverUtils {
    // For each present object in order, appends its own components of type T (not its children's).
    template <class T, class Objects>
    static void FillWithComponentsFrom(std::vector<T*>& target, const Objects& objects) {
        for (const auto& entry : objects)
            if (auto* object = ObjectExtensions::Checked(entry)) {
                auto found = object->template GetComponents<T>();
                target.insert(target.end(), found.begin(), found.end());
            }
    }

    // Calls effector(listener, data) for every present listener, in list order.
    template <class Listeners, class Data, class Effector>
    static void FireEvent(const Listeners& listeners, const Data& data, Effector&& effector) {
        for (const auto& entry : listeners)
            if (auto* listener = ObjectExtensions::Checked(entry)) std::invoke(effector, *listener, data);
    }
};

}  // namespace torvex
