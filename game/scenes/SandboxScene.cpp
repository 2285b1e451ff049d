// "Sandbox": a small scene for headless smoke runs until the game's own scenes exist.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace torvex {
namespace {

class Spinner final : public engine::Behaviour {
protected:
    void Update() override { transform().Rotate(engine::Vector3(0.f, 90.f * engine::Time::deltaTime(), 0.f)); }
};

void BuildSandboxScene(engine::Scene& scene) {
    auto& go = scene.CreateObject("Spinner");
    go.AddComponent<Spinner>();
}

const bool kRegistered = [] {
    engine::SceneManager::RegisterBuilder("Sandbox", BuildSandboxScene);
    return true;
}();

}  // namespace
}  // namespace torvex
