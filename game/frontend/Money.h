#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// The player's coin wallet, one shared asset stored under "mn" (1000 for a player who never stored any).
// Every change is written to the store at once; only spending and Save flush it, so a purchase survives a
// crash and an award is flushed at the latest when the application ends.
class Money final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "Money";
    static constexpr std::string_view kKey = "mn";
    static constexpr std::int32_t InitialMoneyValue = 1000;

    std::int32_t Value() const { return mValue; }
    // In memory only; the operations below store.
    void SetValue(std::int32_t value) { mValue = value; }

    void Load();
    bool CanSpend(std::int32_t value) const { return mValue >= value; }
    // Refuses a negative amount (it would be a credit that bypasses the awards) and more than the wallet
    // holds; 0 always succeeds and writes nothing.
    bool Spend(std::int32_t value);
    // A negative amount takes coins away; the wallet saturates at the limits of its 32 bits.
    void Add(std::int32_t value);
    void ForceValue(std::int32_t result);
    void Save();
    void PreSave();

    void OnEnable() override { Load(); }

private:
    std::int32_t mValue = InitialMoneyValue;
};

}  // namespace torvex
