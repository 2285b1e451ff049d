#pragma once
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// The movement's configuration, read from "PawnConfig".
class PawnConfig final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "PawnConfig";

    float speed = 5.f;   // walking speed, units per second

    void Read(engine::AssetReader& reader) override;
};

}  // namespace torvex
