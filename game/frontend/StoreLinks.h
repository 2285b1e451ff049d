#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// Where the application's page in the store lives, read from "config/store": the store's web address
// and its own link scheme, both configuration of the build for its store. Only the page path, the page
// name "details" and the query key "id" (the application's identifier) are fixed.
class StoreLinks final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "config/store";
    static constexpr std::string_view kWebPagePath = "/store/apps/details";

    std::string webAddress;   // "https://host", no trailing '/'
    std::string appScheme;    // e.g. "market://"; empty where there is no store application (desktops)

    static engine::AssetRef<StoreLinks> Shared();

    void Read(engine::AssetReader& reader) override;

    // <webAddress>/store/apps/details?id=<identifier>
    std::string WebPage() const;
    // <appScheme>details?id=<identifier>, or the web page without a scheme.
    std::string AppPage() const;
};

}  // namespace torvex
