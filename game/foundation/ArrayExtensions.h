#pragma once
#include <algorithm>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>

#include "engine/core/Random.h"

namespace torvex {

struct ArrayExtensions {
    // A uniformly drawn element. An empty array is an error rather than a read past its end.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static const std::ranges::range_value_t<R>& RandomValue(const R& values) {
        const auto count = static_cast<int>(std::ranges::size(values));
        if (count == 0) throw std::invalid_argument("RandomValue needs at least one value");
        return std::ranges::begin(values)[engine::Random::Range(0, count)];
    }

    // Draws again while the drawn value is the excluded one. When no value differs from it there is
    // nothing to draw: the first value comes back at once instead of drawing forever.
    static int RandomValue(std::span<const int> values, std::optional<int> excludedValue) {
        if (values.empty()) throw std::invalid_argument("RandomValue needs at least one value");
        if (!excludedValue) return RandomValue(values);
        if (std::ranges::all_of(values, [&](int v) { return v == *excludedValue; })) return values.front();
        for (;;) {
            const int drawn = RandomValue(values);
            if (drawn != *excludedValue) return drawn;
        }
    }
};

}  // namespace torvex
