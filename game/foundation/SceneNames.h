#pragma once
#include <string>
#include <string_view>

namespace torvex {

// The names of the game's scenes. They are the keys the scene builders are registered under and the
// texts the scene flow compares against, so they are written here once.
struct SceneNames {
    static constexpr std::string_view kMainScene = "MainScene";
    static constexpr std::string_view kShopScene = "ShopScene";
    static constexpr std::string_view kConnectionLostScene = "ConnectionLostScene";
    // Every map scene's name begins with this, compared in lower case ("Map3", "MAP7").
    static constexpr std::string_view kMapPrefix = "map";

    // The scene of the map with this number: "Map" followed by the number in decimal.
    static std::string Map(int sceneNr) { return "Map" + std::to_string(sceneNr); }
};

}  // namespace torvex
