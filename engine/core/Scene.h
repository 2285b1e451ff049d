#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene. Scenes are owned by the engine and stay valid (unloaded, then) for its lifetime, so a
// reference to one never dangles.
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    GameObject& CreateObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& other) const { return this == &other; }

private:
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = true;
};

}  // namespace engine
