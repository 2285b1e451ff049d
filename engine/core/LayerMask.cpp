/*
 * Maps layer names to indices and bit masks through one process-wide table, which Register extends
 * and the other functions read. An empty string marks a layer without a name.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {
// Filled before any engine starts and constant afterwards, so a plain static.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives -1, for which Bit returns 0. "Water" and "UI" give 16 | 32 = 48.
    for (auto name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

void LayerMask::Register(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer index out of range: " + std::to_string(layer));
    auto& slot = Names()[layer];
    // Repeating the same name is accepted, so registration can run more than once.
    if (!slot.empty() && slot != name)
        throw std::logic_error("layer " + std::to_string(layer) + " is already named \"" + slot + "\"");
    slot = std::move(name);
}

}  // namespace engine
