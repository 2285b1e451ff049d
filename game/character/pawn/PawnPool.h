#pragma once
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

// The pre-built pawn bodies of a match. Bodies are built once when the pool wakes and reused last in,
// first out; the pool never grows (16 bodies against a room of at most 12 players).
class PawnPool final : public engine::Behaviour {
public:
    static constexpr float kParkedCoordinate = -9999.f;

    std::string _bodyTemplate;   // name of the engine::Templates builder of one body
    int _poolSize = 16;

    // The front body, moved to the parking spot and activated; nullptr when none is left (logged as an
    // error naming the pool, since a match's pool must outnumber its players).
    engine::GameObject* GetPawn();
    // Deactivates the body and puts it at the front.
    void ReturnPawn(engine::GameObject& body);

    int AvailableCount() const;

protected:
    void Awake() override;

private:
    std::deque<engine::Handle<engine::GameObject>> mAvailableInstances;
};

}  // namespace torvex
