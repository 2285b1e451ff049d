#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/physics/ITriggerReceiver.h"

namespace engine {
class GameObject;
}

namespace torvex {

class PickupUI;

// The trigger volume of a Pickup: offers the pickup on the scene's confirmation button while the local
// player's living pawn stands in it.
class PickupTrigger final : public engine::Behaviour, public engine::ITriggerReceiver {
public:
    // The scene's confirmation button, found by the first trigger that starts.
    static inline engine::PerClient<engine::Handle<PickupUI>> sPickupUI;

    // The message of the pickup's action; empty without one.
    std::string Message() const;
    // Nothing without a taker.
    void ConfirmPickup(engine::GameObject* taker);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    static bool IsLivingLocalPawn(engine::Collider& other);
};

}  // namespace torvex
