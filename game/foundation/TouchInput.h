#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// The registry of named virtual axes and buttons that the on-screen touch controls write and gameplay
// reads (through UniversalInput). It sits on the touch-controls canvas: waking registers the names and
// hides the canvas; the match flow shows it when the local player may act. The maps outlive scenes.
//
// A button's pressed-this-frame flag is set by a pointer event (dispatched before Update) and cleared
// in this component's LateUpdate, so readers in Update see a press exactly once.
class TouchInput : public engine::Behaviour {
public:
    using Registry = std::map<std::string, float, std::less<>>;
    using Flags = std::map<std::string, bool, std::less<>>;

    static constexpr std::array<std::string_view, 4> kAxisNames{"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
    static constexpr std::array<std::string_view, 6> kButtonNames{"Fire1", "Fire2", "Reload",
                                                                  "ChangeWeapon", "Jump", "SniperScope"};

    static inline engine::PerClient<Registry> sAxesByName;
    static inline engine::PerClient<Flags> sButtonsByName;
    static inline engine::PerClient<Flags> sButtonsDownByName;
    static inline engine::PerClient<engine::Handle<TouchInput>> sInstance;

    // Writing a name that is not registered yet registers it.
    static void SetAxis(std::string_view name, float value);
    static void SetButton(std::string_view name, bool isPressed);

    // Reading a name that was never written throws std::out_of_range naming it.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);

    // Activate or deactivate the whole canvas of the last set-up component; nothing once it is gone.
    static void Show();
    static void Hide();

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace torvex
