/*
 * Replaces a button's click listeners with a single one, given as a callable with a key or as a
 * member function with its receiver.
 */
#pragma once
#include <functional>

#include "engine/ui/Button.h"

namespace torvex {

struct UIExtensions {
    // Makes `action` the button's only click listener.
    static void SetOnClickListener(engine::ui::Button& button, const void* key, std::function<void()> action) {
        // Clearing must come first, or the new listener would go too.
        button.onClick.Clear();
        button.onClick.Add(key, std::move(action));
    }
    template <auto Method, class C>
    static void SetOnClickListener(engine::ui::Button& button, C* receiver) {
        button.onClick.Clear();
        button.onClick.template Add<Method>(receiver);
    }
};

}  // namespace torvex
