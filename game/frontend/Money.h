#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// The player's coin wallet, shared by everything that touches coins and stored under "mn".
// For now it holds only what the statistics panel shows: the stored value, read when the asset loads.
class Money final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "Money";
    static constexpr std::string_view kKey = "mn";
    static constexpr std::int32_t InitialMoneyValue = 1000;

    std::int32_t Value() const { return mValue; }

    void Load();
    void OnEnable() override { Load(); }

private:
    std::int32_t mValue = InitialMoneyValue;
};

}  // namespace torvex
