#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace torvex {

struct LayerUtils {
    // The object first, then each child in child order, depth first.
    static void SetLayerRecursively(engine::GameObject& object, int layer);
    // False for a name that no layer has.
    static bool IsInLayer(const engine::GameObject& object, std::string_view layerName);
};

}  // namespace torvex
