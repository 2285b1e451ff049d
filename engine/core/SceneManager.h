#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Scenes are made by builders registered under their names. A load replaces every loaded scene except
// the one that keeps objects across loads; it takes effect at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registered before the first engine starts.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);
    // Every registered scene name, in alphabetical order.
    static std::vector<std::string> BuilderNames();

    // Throws std::invalid_argument for a name without a builder.
    static void LoadScene(std::string_view name);
    // Completes on a later frame than the one that asked.
    static AsyncOperation LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static bool IsSceneLoaded(std::string_view name);
    // Only root objects move; a child is moved with its root.
    static void MoveGameObjectToScene(GameObject& object, Scene& scene);
    static void DontDestroyOnLoad(GameObject& object);
    // Raised after a scene has been built and made active.
    static Event<Scene&>& sceneLoaded();

    // ---- per engine ----
    SceneManager();
    // Builds the named scene now, replacing the loaded ones. Used at start-up and by the frame's end.
    void LoadNow(std::string_view name);
    // Runs the loads that are due; returns true when the active scene changed.
    bool ProcessLoads(int frame);
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }

private:
    struct PendingLoad {
        std::string name;
        AsyncOperation operation;
        int dueFrame;
    };
    Scene& NewScene(std::string name);

    std::deque<Scene> scenes_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    std::vector<PendingLoad> pending_;
    Event<Scene&> loaded_;
    int nextHandle_ = 0;
};

}  // namespace engine
