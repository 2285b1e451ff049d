#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/MyGameObjectExtensions.h"
#include "game/foundation/PointerDownHandler.h"

namespace torvex {

// Pointer-down listeners on a toolkit button, which by itself only reports clicks. The handler added
// for them stays on the button's object for its lifetime. Listeners follow the event rules: adding one
// twice runs it twice, removing takes away the latest occurrence.
struct ButtonExtensions {
    template <auto Method, class C>
    static void AddPointerDownListener(engine::ui::Button& button, C* receiver) {
        MyGameObjectExtensions::EnsureComponent<PointerDownHandler>(button.gameObject()).PointerDown.template Add<Method>(receiver);
    }
    template <auto Method, class C>
    static void RemovePointerDownListener(engine::ui::Button& button, C* receiver) {
        if (auto* handler = button.GetComponent<PointerDownHandler>()) handler->PointerDown.template Remove<Method>(receiver);
    }

    // Free functions and lambdas, under a key of the caller's choosing.
    static void AddPointerDownListener(engine::ui::Button& button, const void* key,
                                       std::function<void(engine::GameObject&)> callback) {
        MyGameObjectExtensions::EnsureComponent<PointerDownHandler>(button.gameObject()).PointerDown.Add(key, std::move(callback));
    }
    static void RemovePointerDownListener(engine::ui::Button& button, const void* key) {
        if (auto* handler = button.GetComponent<PointerDownHandler>()) handler->PointerDown.Remove(key);
    }
};

}  // namespace torvex
