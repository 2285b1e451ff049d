#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

// Objects of a scene by name, for wired responses that show one of them.
class GameObjectHelper final : public engine::Behaviour {
public:
    struct NamedObject {
        std::string name;
        engine::Handle<engine::GameObject> gameObject;
    };
    std::vector<NamedObject> _gameObjects;

    // With `exclusive`, every registered object is hidden first. An unregistered name throws
    // std::out_of_range naming it.
    void Show(std::string_view name, bool exclusive);

protected:
    // Two entries with one name throw std::invalid_argument naming it.
    void Awake() override;

private:
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> mByName;
};

}  // namespace torvex
