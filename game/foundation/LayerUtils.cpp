/*
 * Sets a layer on a whole object tree and tests an object's layer by name.
 */
#include "game/foundation/LayerUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"

namespace torvex {

void LayerUtils::SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

bool LayerUtils::IsInLayer(const engine::GameObject& object, std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // An unknown name gives a negative number, which is rejected before the comparison.
    return layer >= 0 && object.layer() == layer;
}

}  // namespace torvex
