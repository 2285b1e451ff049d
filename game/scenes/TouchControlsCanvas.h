#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace torvex {

class TouchInput;

// The touch-controls canvas that gameplay reads through UniversalInput: the registry (TouchInput) on a
// screen canvas, the look pad over the right of the screen, a floating stick on the left ("Horizontal",
// "Vertical") and the buttons "Fire1", "Jump", "SniperScope", "Fire2", "Reload" and "ChangeWeapon".
// Placement and colours are TouchControlsLayout's.
//
// Like every canvas holding a TouchInput, it hides itself as it wakes; `TouchInput::Show()` shows it when
// the local player may act, `TouchInput::Hide()` hides it again (releasing every control).
//
//   In a scene builder:   TouchControlsCanvas::Build(scene.CreateObject("TouchControls"));
//   At run time:          TouchControlsCanvas::Create();  then  TouchInput::Show();
struct TouchControlsCanvas {
    static constexpr const char* kTemplate = "TouchControls";

    // Registers the template kTemplate; before the first engine starts (GameSetup does it).
    static void Register();
    // Fills `root` with the canvas and its controls. Only while a scene or template is being built, so
    // that the controls wake after their references are set.
    static TouchInput& Build(engine::GameObject& root);
    // Instantiates kTemplate in the active scene, or under `parent`; the canvas is hidden.
    static TouchInput& Create(engine::Transform* parent = nullptr);
};

}  // namespace torvex
