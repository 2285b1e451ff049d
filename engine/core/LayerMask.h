#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers. The engine names "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2),
// "Water" (4) and "UI" (5); the game registers its own before the first engine starts.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 for a name that no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Mask bit of one layer; 0 for a layer outside 0..31, never an undefined shift.
    static int Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static void Register(int layer, std::string name);
};

}  // namespace engine
