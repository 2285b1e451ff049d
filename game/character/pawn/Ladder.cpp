/*
 * Reports to a pawn's movement when it enters or leaves the ladder's trigger volume, and answers
 * the questions that movement needs for a climb. Height, facing and the snap pose all come from
 * the enter point. The ladder keeps no record of who is climbing.
 */
#include "game/character/pawn/Ladder.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/character/pawn/PawnMovement.h"

namespace torvex {

using engine::Vector3;

void Ladder::Awake() {
    // A mirrored ladder's enter point would face away from the rungs.
    if (engine::GameObject* enter = _enterPoint.get(); enter && enter->transform().lossyScale().z < 0.f)
        enter->transform().Rotate(Vector3(0.f, 180.f, 0.f));
}

float Ladder::BottomY() const {
    const engine::GameObject* enter = _enterPoint.get();
    // Without an enter point the ladder's own origin serves as the bottom.
    return enter ? enter->transform().position().y : transform().position().y;
}

// Both tests are strict, so a transform exactly at the bottom height is neither under nor above.
bool Ladder::IsTransformUnderBottom(const engine::Transform& t) const { return t.position().y < BottomY(); }
bool Ladder::IsTransformAboveBottom(const engine::Transform& t) const { return t.position().y > BottomY(); }

bool Ladder::IsAligned(const Vector3& forward) const {
    const engine::GameObject* enter = _enterPoint.get();
    const Vector3 ladderForward = enter ? enter->transform().forward() : transform().forward();
    // 10 degrees off counts as aligned, exactly 15 does not.
    return Vector3::Angle(forward, ladderForward) < kAlignmentDegrees;
}

void Ladder::Enter(engine::Transform& t) const {
    if (const engine::GameObject* enter = _enterPoint.get())
        t.SetPositionAndRotation(enter->transform().position(), enter->transform().rotation());
}

void Ladder::OnTriggerEnter(engine::Collider& other) {
    if (auto* movement = other.GetComponentInParent<PawnMovement>()) movement->OnLadderEnter(this);
}

void Ladder::OnTriggerExit(engine::Collider& other) {
    if (auto* movement = other.GetComponentInParent<PawnMovement>()) movement->OnLadderExit(this);
}

}  // namespace torvex
