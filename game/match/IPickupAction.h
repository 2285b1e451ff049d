#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace torvex {

// What a confirmable pickup grants. The game ships none; whoever places a pickup in a scene adds one
// beside its Pickup and PickupTrigger.
class IPickupAction {
public:
    virtual ~IPickupAction() = default;
    // The text offered to the player on the confirmation button.
    virtual std::string Message() const = 0;
    // Applies the pickup to the taker's root object.
    virtual void OnPickup(engine::GameObject& taker) = 0;
};

}  // namespace torvex
