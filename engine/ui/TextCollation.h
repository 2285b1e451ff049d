#pragma once
#include <string_view>

namespace engine::ui {

// The culture-aware order of two UTF-8 texts in the user's locale ("bob" before "Carl", "Émile" before
// "Zed"), not byte order: below 0 when `a` comes first, 0 when they collate equal, above 0 otherwise.
// Without a usable locale (the C and POSIX locales included) the order is the common one of every language.
int CompareCulturally(std::string_view a, std::string_view b);

}  // namespace engine::ui
