#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// One stored preference: an integer, a float or a text. A key holds one of them at a time.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
using PrefKeys = std::set<std::string, std::less<>>;

}  // namespace engine
