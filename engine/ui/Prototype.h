#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

// A template object of the scene (a list row, a label, a card) that code clones at run time. The scene
// builder makes it with Make, which runs the builder once for the template itself; Clone runs the same
// builder again for each copy. So a clone is built as the builder made the template, not copied from the
// template's current state, and it is built active (the template itself is usually kept hidden). As in
// Instantiate, the builder's fields are set before the clone's components wake.
class Prototype final : public Component {
public:
    static GameObject& Make(std::string name, Transform* parent, Templates::Builder builder);

    // A new copy under `parent` (nullptr: the root of the active scene), named like the template.
    GameObject& Clone(Transform* parent) const;
    // Clone of an object made by Make; throws std::invalid_argument naming an object that is not one.
    static GameObject& Clone(const GameObject& templateObject, Transform* parent);

private:
    static GameObject& Build(const std::string& name, Transform* parent, const Templates::Builder& builder);

    Templates::Builder builder_;
};

}  // namespace engine::ui
