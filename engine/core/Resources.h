#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A missing or malformed asset file; the message names the file and what is wrong.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Data assets read from JSON files under the assets folder: "WeaponParams/Knife" is
// <assets>/WeaponParams/Knife.json. One instance per file and client, shared while loaded.
class Resources {
public:
    // The assets folder: TORVEX_ASSETS when set, else the one the build was configured with.
    static std::string root();
    static void SetRoot(std::string root);

    template <class T>
    static AssetRef<T> Load(std::string_view path) {
        auto asset = LoadAsset(path, []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); });
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) throw AssetError("asset \"" + std::string(path) + "\" is loaded with another type");
        return typed;
    }

    // Every asset file of a folder, in file-name order.
    template <class T>
    static std::vector<AssetRef<T>> LoadAll(std::string_view folder) {
        std::vector<AssetRef<T>> out;
        for (const auto& path : ListFolder(folder)) out.push_back(Load<T>(path));
        return out;
    }

    // An asset made by code rather than read from a file, shared under `path` like a loaded one.
    template <class T>
    static AssetRef<T> Adopt(std::string_view path, AssetRef<T> asset) {
        AdoptAsset(path, asset);
        return asset;
    }

    static bool IsLoaded(std::string_view path);
    static void UnloadUnused();
    static void UnloadAll();
    static std::vector<std::string> ListFolder(std::string_view folder);

private:
    static std::shared_ptr<Asset> LoadAsset(std::string_view path, std::shared_ptr<Asset> (*make)());
    static void AdoptAsset(std::string_view path, std::shared_ptr<Asset> asset);
};

}  // namespace engine
