#pragma once

namespace engine {
class GameObject;
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace torvex {

// The room service's small companions in the scenes: the connection status line and the "service full"
// notice on the main screen, the leaving of a room left over from a match, and the disconnection when
// the application is paused (except in offline play).
class ServiceStatusBuilder {
public:
    static constexpr const char* kConnectionStatePath = "SharedData/ConnectionState";
    static constexpr const char* kStatusLine = "ConnectionStatus";
    static constexpr const char* kServiceFullNotice = "ServiceFullCanvas";

    // On `hub`, the object with the scene's service hub: status line on `canvas`, the notice on a canvas of
    // its own, and the three session components.
    static void AddToMainScreen(engine::Scene& scene, engine::GameObject& hub, engine::ui::RectTransform& canvas);
    // The match's carried driver object: a paused application leaves the service, so the match driver's
    // connection check ends an online match as a lost connection.
    static void AddToMatch(engine::GameObject& driver);
};

}  // namespace torvex
