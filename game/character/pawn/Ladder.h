#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITriggerReceiver.h"

namespace torvex {

// A ladder's trigger volume. A local pawn that walks in below the enter point and faces the ladder is
// snapped onto the enter point and carried up by its movement until it leaves the volume at the top.
class Ladder final : public engine::Behaviour, public engine::ITriggerReceiver {
public:
    // Facing the ladder closer than this (in degrees) starts the climb.
    static constexpr float kAlignmentDegrees = 15.f;

    // Editor value: the pose a climber takes; its forward faces the ladder, its height is the bottom.
    engine::Handle<engine::GameObject> _enterPoint;

    bool IsTransformUnderBottom(const engine::Transform& t) const;
    bool IsTransformAboveBottom(const engine::Transform& t) const;
    bool IsAligned(const engine::Vector3& forward) const;
    // Gives `t` the enter point's position and rotation.
    void Enter(engine::Transform& t) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    float BottomY() const;
};

}  // namespace torvex
