#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// Where the published version file lives, read from "config/version". The environment variable
// TORVEX_VERSION_URL, when set, takes its place (test servers, staging).
class VersionFileLocation final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "config/version";
    static constexpr const char* kEnvironmentVariable = "TORVEX_VERSION_URL";
    static constexpr std::string_view kFilePath = "/palvine/version.txt";

    std::string url;

    void Read(engine::AssetReader& reader) override;

    // True when the address's path (before any query) ends in "/palvine/version.txt".
    static bool IsVersionFileUrl(std::string_view url);
};

}  // namespace torvex
