/*
 * Turns the pairs reported during one physics step into enter and exit callbacks by comparing them
 * with the pairs of the step before. A step runs BeginStep, then Touching or Overlapping for the
 * pairs found, then EndStep, which diffs both lists by key, keeps the new ones for the next step
 * and raises the events, triggers before collisions. Pairs hold handles rather than pointers, so a
 * collider destroyed between steps or by a callback is noticed and skipped.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionReceiver.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool StillTakesPart(const Handle<Collider>& c) { return c && c->isActiveAndEnabled(); }

// The objects whose components hear about a collider's contacts: its own, and its rigid body's.
template <class F>
void ForEachReceiverObject(Collider& collider, F&& f) {
    GameObject& own = collider.gameObject();
    f(own);
    // When the body sits on the collider's own object, this test keeps that object from being told
    // twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &own) f(body->gameObject());
}

// Receivers are gathered before any is called, so a callback may add or destroy components.
template <class Receiver, class F>
void Notify(Collider& collider, F&& call) {
    std::vector<Handle<Component>> receivers;
    ForEachReceiverObject(collider, [&](GameObject& go) {
        for (auto& component : go.components())
            if (!component->destroyed() && dynamic_cast<Receiver*>(component.get())) receivers.emplace_back(component.get());
    });
    // A handle whose component was destroyed by an earlier receiver yields null and is passed
    // over.
    for (auto& handle : receivers)
        if (Component* component = handle.get()) call(*dynamic_cast<Receiver*>(component));
}

}  // namespace

// The smaller id goes in the high half, so (a, b) and (b, a) share one key: ids 7 and 3, in either
// order, give 3 << 32 | 7. The casts to unsigned keep a negative id from spilling into the other
// half.
std::uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    const auto idA = static_cast<std::uint32_t>(a.GetInstanceID());
    const auto idB = static_cast<std::uint32_t>(b.GetInstanceID());
    return idA < idB ? (std::uint64_t{idA} << 32) | idB : (std::uint64_t{idB} << 32) | idA;
}

void ContactTracker::BeginStep() {
    touchingNow_.clear();
    overlappingNow_.clear();
}

void ContactTracker::Touching(Collider& a, Collider& b, const Vector3& velocityA, const Vector3& velocityB,
                              const Vector3& point, const Vector3& normalFacingA) {
    touchingNow_.push_back({KeyOf(a, b), Handle<Collider>(a), Handle<Collider>(b), velocityA, velocityB, point,
                            normalFacingA});
}

void ContactTracker::Overlapping(Collider& a, Collider& b) {
    overlappingNow_.push_back({KeyOf(a, b), Handle<Collider>(a), Handle<Collider>(b), {}, {}, {}, {}});
}

// Walks two key-sorted lists like a merge: a key only in previous has ended, a key only in current
// is new, and one in both raises nothing. With previous {2, 5} and current {5, 9}, 2 exits, 5 is
// passed over and 9 enters. previous needs no sort here, being the sorted current of the last
// step.
void ContactTracker::Diff(std::vector<Pair>& previous, std::vector<Pair>& current, Kind enter, Kind exit,
                          std::vector<Event>& out) {
    std::sort(current.begin(), current.end());
    // A pair can be reported twice in one step (two triggers testing each other); keep one.
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
            const Pair& gone = previous[i++];
            if (StillTakesPart(gone.a) && StillTakesPart(gone.b)) out.push_back({exit, gone});
        } else if (i == previous.size() || current[j].key < previous[i].key) {
            out.push_back({enter, current[j++]});
        } else {
            ++i;
            ++j;
        }
    }
    // A lasting pair takes over this step's velocities and point, so its exit event later carries
    // those of the last step in which it was reported.
    previous.swap(current);
}

void ContactTracker::EndStep() {
    events_.clear();
    Diff(overlapping_, overlappingNow_, Kind::TriggerEnter, Kind::TriggerExit, events_);
    Diff(touching_, touchingNow_, Kind::CollisionEnter, Kind::CollisionExit, events_);
    // Raise from a copy: a callback may run queries, but the lists above are settled already.
    const std::vector<Event> events = events_;
    for (const Event& e : events) Raise(e);
}

void ContactTracker::Raise(const Event& e) {
    // Each side hears about the other; a side destroyed by an earlier callback hears nothing.
    auto side = [&](const Handle<Collider>& self, const Handle<Collider>& other, const Vector3& selfVelocity,
                    const Vector3& otherVelocity, const Vector3& normalFacingSelf) {
        Collider* me = self.get();
        Collider* them = other.get();
        if (!me || !them) return;
        switch (e.kind) {
            case Kind::TriggerEnter:
                // Looks up other again for each receiver, since the one before may have destroyed
                // it.
                Notify<ITriggerReceiver>(*me, [&](ITriggerReceiver& r) { if (Collider* o = other.get()) r.OnTriggerEnter(*o); });
                break;
            case Kind::TriggerExit:
                Notify<ITriggerReceiver>(*me, [&](ITriggerReceiver& r) { if (Collider* o = other.get()) r.OnTriggerExit(*o); });
                break;
            case Kind::CollisionEnter:
            case Kind::CollisionExit: {
                Collision c;
                c.collider = them;
                c.rigidbody = them->attachedRigidbody();
                c.relativeVelocity = otherVelocity - selfVelocity;
                c.point = e.pair.point;
                c.normal = normalFacingSelf;
                Notify<ICollisionReceiver>(*me, [&](ICollisionReceiver& r) {
                    if (!other.get()) return;
                    if (e.kind == Kind::CollisionEnter) r.OnCollisionEnter(c);
                    else r.OnCollisionExit(c);
                });
                break;
            }
        }
    };
    const Pair& p = e.pair;
    side(p.a, p.b, p.velocityA, p.velocityB, p.normal);
    // The stored normal faces a, so b gets it reversed, and the velocities swapped to make the
    // relative velocity b's own view.
    side(p.b, p.a, p.velocityB, p.velocityA, -p.normal);
}

}  // namespace engine
