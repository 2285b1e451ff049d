#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// The catalogue entry of one map, authored as a file of the "LevelDescriptors" folder.
class LevelDescriptor final : public engine::Asset {
public:
    // The folder every descriptor lives in; the matchmaker loads all of them from it.
    static constexpr std::string_view kFolder = "LevelDescriptors";

    std::int32_t SceneNr = 0;          // the map's scene is SceneNames::Map(SceneNr)
    bool EnabledInDebugMode = true;    // false: left out of the rotation in development builds
    std::string poznamka;              // the editor's free-text note; nothing reads it

    void Read(engine::AssetReader& reader) override;
};

}  // namespace torvex
