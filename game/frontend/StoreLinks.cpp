/*
 * Checks the configured store addresses once at load, so that the page links can then be built by
 * plain joining.
 */
#include "game/frontend/StoreLinks.h"

#include "engine/core/Application.h"
#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/share/Url.h"

namespace torvex {

engine::AssetRef<StoreLinks> StoreLinks::Shared() { return engine::Resources::Load<StoreLinks>(kResourcePath); }

void StoreLinks::Read(engine::AssetReader& reader) {
    if (!reader.Has("webAddress")) reader.Fail("webAddress", "is missing");
    reader.Field("webAddress", webAddress);
    reader.Field("appScheme", appScheme);
    while (webAddress.ends_with('/')) webAddress.pop_back();
    if (!(webAddress.starts_with("https://") || webAddress.starts_with("http://")) || !engine::Url::IsSafeToOpen(webAddress) ||
        webAddress.find_first_of("?#") != std::string::npos)
        reader.Fail("webAddress", "must be an http(s) address without a query, like \"https://store.example\"");
    if (!appScheme.empty() && !engine::Url::IsSafeToOpen(appScheme))
        reader.Fail("appScheme", "must be a link scheme like \"market://\", or empty");
}

std::string StoreLinks::WebPage() const {
    return webAddress + std::string(kWebPagePath) + "?id=" + engine::Url::PercentEncode(engine::Application::identifier());
}

std::string StoreLinks::AppPage() const {
    if (appScheme.empty()) return WebPage();
    return appScheme + "details?id=" + engine::Url::PercentEncode(engine::Application::identifier());
}

}  // namespace torvex
