/*
 * Keeps a table of named builders and makes objects from it: Instantiate looks up the name,
 * creates the root, lets the builder fill it and then poses it, all inside one construction
 * bracket of the World.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& Builders() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }
bool Templates::Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

GameObject& Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    auto it = Builders().find(templateName);
    if (it == Builders().end()) throw std::invalid_argument("no template is registered under the name \"" + std::string(templateName) + "\"");
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* made = nullptr;
    try {
        made = &GameObject::Create(std::string(templateName), parent);
        it->second(*made);
        // Set after the builder, so the requested world pose overrides one the builder gave the
        // root.
        made->transform().SetPositionAndRotation(position, rotation);
    } catch (...) {
        // Keeps begin and end paired when the builder throws.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    return *made;
}

}  // namespace engine
