/*
 * An asset template whose Raise hands one value to the subscribers of Fired.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace torvex {

// A shared event with one argument.
template <class T>
class GameEventOf final : public engine::Asset {
public:
    engine::Event<T> Fired;

    // With a value type such as std::string, moving from the parameter leaves the caller's
    // variable unchanged.
    void Raise(T parameter) { Fired.Raise(std::move(parameter)); }
};

using GameEventInt = GameEventOf<std::int32_t>;
using GameEventString = GameEventOf<std::string>;

}  // namespace torvex
