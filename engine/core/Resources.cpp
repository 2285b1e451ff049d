/*
 * Loads JSON assets by path and keeps one shared instance of each per client until it is unloaded.
 * Paths are first reduced to a common key, so different spellings reach the same cache entry. A
 * load reads the file, fills the object through a JsonAssetReader, caches it and only then enables
 * it. Unloading takes assets out of the cache before disabling them.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/JsonAssetReader.h"
#include "engine/core/PerClient.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Each key in assets should also stand in order, which is why insertions go through Remember.
struct Cache {
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    std::vector<std::string> order;   // load order, so unloading is deterministic
    std::string root;
};
PerClient<Cache> sCache;

// "/ui/menu.json" and "ui/menu" both become "ui/menu".
std::string NormalisePath(std::string_view path) {
    std::string p(path);
    if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

// Asset paths come from code and data; they must stay inside the assets folder.
void CheckInside(std::string_view path) {
    const fs::path p{std::string(path)};
    if (p.is_absolute()) throw AssetError("asset path \"" + std::string(path) + "\" must be relative to the assets folder");
    for (const auto& part : p)
        if (part == "..") throw AssetError("asset path \"" + std::string(path) + "\" must not leave the assets folder");
}

void Remember(Cache& cache, const std::string& key, std::shared_ptr<Asset> asset) {
    cache.assets[key] = std::move(asset);
    cache.order.push_back(key);
}
}  // namespace

// A root set by SetRoot wins, then a non-empty environment variable, then the built-in default.
std::string Resources::root() {
    if (!sCache->root.empty()) return sCache->root;
    if (const char* env = std::getenv("TORVEX_ASSETS"); env && *env) return env;
    return TORVEX_DEFAULT_ASSETS_DIR;
}

// Cached assets stay as they are; the new root affects only later file access.
void Resources::SetRoot(std::string root) { sCache->root = std::move(root); }

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view rawPath, std::shared_ptr<Asset> (*make)()) {
    const std::string key = NormalisePath(rawPath);
    Cache& cache = *sCache;
    // A repeated load returns the same instance, so callers share its state and make is not used.
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second;
    CheckInside(key);

    const fs::path file = fs::path(root()) / (key + ".json");
    std::ifstream in(file);
    if (!in) throw AssetError("asset file " + file.string() + " is missing");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which is reported below
    // with the file name.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw AssetError("asset file " + file.string() + " is not valid JSON");
    if (!json.is_object()) throw AssetError("asset file " + file.string() + " must hold a JSON object");

    auto asset = make();
    asset->name_ = fs::path(key).filename().string();
    asset->path_ = key;
    JsonAssetReader reader(json, file.string());
    asset->Read(reader);
    // Cached only after Read succeeds, so a failed read leaves no half-filled asset behind, and
    // before OnEnable, which can already find it.
    Remember(cache, key, asset);
    asset->OnEnable();
    return asset;
}

// Registers an asset built in code under a path, without touching any file. A key already in use
// is refused instead of replaced.
void Resources::AdoptAsset(std::string_view rawPath, std::shared_ptr<Asset> asset) {
    const std::string key = NormalisePath(rawPath);
    Cache& cache = *sCache;
    if (cache.assets.count(key)) throw AssetError("asset \"" + key + "\" is already loaded");
    asset->name_ = fs::path(key).filename().string();
    asset->path_ = key;
    Remember(cache, key, asset);
    asset->OnEnable();
}

bool Resources::IsLoaded(std::string_view path) { return sCache->assets.count(NormalisePath(path)) > 0; }

void Resources::UnloadUnused() {
    Cache& cache = *sCache;
    // Unloading one asset may release the last reference to another; repeat until nothing changes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache.order.begin(); it != cache.order.end();) {
            auto found = cache.assets.find(*it);
            if (found == cache.assets.end()) {
                it = cache.order.erase(it);
                continue;
            }
            // A count of 1 means that only the cache still holds the asset.
            if (found->second.use_count() == 1) {
                // Keeps the asset alive through OnDisable after its entry is gone. It is released
                // at the end of this block, which may drop the last outside reference to an asset
                // already passed over, hence another round.
                auto asset = std::move(found->second);
                cache.assets.erase(found);
                it = cache.order.erase(it);
                asset->OnDisable();
                again = true;
            } else {
                ++it;
            }
        }
    }
}

void Resources::UnloadAll() {
    Cache& cache = *sCache;
    // Holds every asset in load order while the cache is emptied, so OnDisable runs on live
    // objects. Assets referenced elsewhere survive this call but are no longer cached.
    std::vector<std::shared_ptr<Asset>> all;
    for (const auto& key : cache.order)
        if (auto it = cache.assets.find(key); it != cache.assets.end()) all.push_back(it->second);
    cache.assets.clear();
    cache.order.clear();
    for (auto& a : all) a->OnDisable();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    const std::string key = NormalisePath(folder);
    CheckInside(key);
    const fs::path dir = fs::path(root()) / key;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw AssetError("asset folder " + dir.string() + " is missing");
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back(key + "/" + entry.path().stem().string());
    // Directory iteration has no fixed order, so sorting makes the result repeatable. The paths
    // carry no extension and can be passed to LoadAsset.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine
