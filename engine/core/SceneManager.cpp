/*
 * Queues scene loads by name and carries them out when ProcessLoads finds them due. LoadScene and
 * LoadSceneAsync check the name and append a PendingLoad; LoadNow unloads the other scenes, runs
 * the builder between BeginConstruction and EndConstruction, then raises the loaded event. Scenes
 * are marked unloaded but not removed from scenes_, and a deque keeps its elements in place when
 * it grows at the end, so active_, kept_ and the objects' scene pointers stay valid.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Filled before any engine starts; constant afterwards.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    // Built on first use, so registration from static initialisers works in whatever order they
    // run; std::less<> allows lookup by string_view.
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}
SceneManager& Manager() { return Engine::Current().scenes(); }
}  // namespace

GameObject& Scene::CreateObject(std::string name) { return World::Current().CreateObject(std::move(name), *this); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : World::Current().objects())
        if (&go->scene() == this && !go->destroyed() && !go->transform().parent()) roots.push_back(go.get());
    return roots;
}

// Registering a name again replaces its builder.
void SceneManager::RegisterBuilder(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }
bool SceneManager::HasBuilder(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::vector<std::string> SceneManager::BuilderNames() {
    std::vector<std::string> names;
    for (const auto& entry : Builders()) names.push_back(entry.first);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasBuilder(name)) throw std::invalid_argument("no scene is registered under the name \"" + std::string(name) + "\"");
    Manager().pending_.push_back({std::string(name), AsyncOperation(), Time::frameCount()});
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasBuilder(name)) throw std::invalid_argument("no scene is registered under the name \"" + std::string(name) + "\"");
    AsyncOperation operation;
    // Between frames the next frame counts as the current one.
    const int current = Engine::Current().inFrame() ? Time::frameCount() : Time::frameCount() + 1;
    // Asked during frame 10, the load is due in 11; asked between frames with the count at 10,
    // frame 11 counts as current and it is due in 12.
    Manager().pending_.push_back({std::string(name), operation, current + 1});
    return operation;
}

Scene& SceneManager::GetActiveScene() { return Manager().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Manager().scenes_)
        if (s.isLoaded() && s.name() == name) return &s;
    return nullptr;
}

bool SceneManager::IsSceneLoaded(std::string_view name) { return GetSceneByName(name) != nullptr; }

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    GameObject& root = object.transform().root().gameObject();
    if (!scene.isLoaded()) return;
    // A lambda cannot name itself, so it receives itself as an argument to recurse.
    auto move = [&](auto&& self, GameObject& go) -> void {
        go.scene_ = &scene;
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    move(move, root);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) { MoveGameObjectToScene(object, Manager().keptScene()); }

Event<Scene&>& SceneManager::sceneLoaded() { return Manager().loaded_; }

SceneManager::SceneManager() {
    // The kept scene gets handle 0 and the starting scene 1; the first LoadNow spares the former
    // and unloads the latter.
    kept_ = &NewScene("DontDestroyOnLoad");
    active_ = &NewScene("Untitled");
}

Scene& SceneManager::NewScene(std::string name) {
    scenes_.emplace_back(std::move(name), nextHandle_++);
    return scenes_.back();
}

void SceneManager::LoadNow(std::string_view name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) throw std::invalid_argument("no scene is registered under the name \"" + std::string(name) + "\"");
    World& world = World::Current();
    for (auto& s : scenes_) {
        if (&s == kept_ || !s.loaded_) continue;
        world.DestroySceneObjects(s);
        s.loaded_ = false;
    }
    Scene& scene = NewScene(std::string(name));
    active_ = &scene;
    world.BeginConstruction();
    try {
        it->second(scene);
    } catch (...) {
        // The bracket is closed on failure too, but the new scene stays active and the old ones
        // stay unloaded.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    loaded_.Raise(scene);
}

bool SceneManager::ProcessLoads(int frame) {
    bool changed = false;
    while (!pending_.empty()) {
        // Searched afresh each round, as LoadNow runs builders and handlers that may queue further
        // loads and so invalidate iterators. The entry is moved out and erased beforehand for the
        // same reason.
        auto due = std::find_if(pending_.begin(), pending_.end(), [&](const PendingLoad& p) { return p.dueFrame <= frame; });
        if (due == pending_.end()) break;
        PendingLoad load = std::move(*due);
        pending_.erase(due);
        LoadNow(load.name);
        load.operation.Complete();
        changed = true;
    }
    for (auto& p : pending_) p.operation.SetProgress(0.9f);
    return changed;
}

}  // namespace engine
