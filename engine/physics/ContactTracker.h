#pragma once
// Internal to engine/physics: remembers which colliders touched or overlapped at the previous physics
// step and turns the differences into enter and exit callbacks.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class ContactTracker {
public:
    void BeginStep();
    // A touching pair of solid colliders; velocities are those just before the step, the normal faces a.
    void Touching(Collider& a, Collider& b, const Vector3& velocityA, const Vector3& velocityB, const Vector3& point,
                  const Vector3& normalFacingA);
    // An overlapping pair of which at least one is a trigger.
    void Overlapping(Collider& a, Collider& b);
    // Raises the callbacks of this step. A pair that ended because one side was disabled or destroyed ends
    // without an exit callback.
    void EndStep();

private:
    struct Pair {
        std::uint64_t key = 0;
        Handle<Collider> a, b;
        Vector3 velocityA, velocityB, point, normal;
        bool operator<(const Pair& other) const { return key < other.key; }
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        Pair pair;
    };

    static std::uint64_t KeyOf(const Collider& a, const Collider& b);
    static void Diff(std::vector<Pair>& previous, std::vector<Pair>& current, Kind enter, Kind exit,
                     std::vector<Event>& out);
    static void Raise(const Event& event);

    std::vector<Pair> touching_, touchingNow_;
    std::vector<Pair> overlapping_, overlappingNow_;
    std::vector<Event> events_;
};

}  // namespace engine
