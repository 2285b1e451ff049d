/*
 * Makes objects by running a stored builder inside a World construction bracket, and Make and both
 * Clone overloads end up in Build.
 */
#include "engine/ui/Prototype.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ui {

GameObject& Prototype::Build(const std::string& name, Transform* parent, const Templates::Builder& builder) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* made = nullptr;
    try {
        made = parent ? &GameObject::Create(name, parent) : &GameObject::Create(name);
        builder(*made);
    } catch (...) {
        // Closes the bracket on failure too, so that a throwing builder does not leave the world
        // under construction.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    return *made;
}

GameObject& Prototype::Make(std::string name, Transform* parent, Templates::Builder builder) {
    GameObject& made = Build(name, parent, builder);
    // The builder is moved only after Build has run it by reference. Build adds no Prototype
    // itself, so a plain clone cannot serve as a template for the static Clone.
    made.AddComponent<Prototype>().builder_ = std::move(builder);
    return made;
}

GameObject& Prototype::Clone(Transform* parent) const { return Build(gameObject().name(), parent, builder_); }

GameObject& Prototype::Clone(const GameObject& templateObject, Transform* parent) {
    const auto* prototype = templateObject.GetComponent<Prototype>();
    if (!prototype)
        throw std::invalid_argument("\"" + templateObject.name() + "\" is not a template object (made by Prototype::Make)");
    return prototype->Clone(parent);
}

}  // namespace engine::ui
