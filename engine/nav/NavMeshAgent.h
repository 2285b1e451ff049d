#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class DetourNavigation;
class NavigationWorld;

// Walks its object over the current client's navigation mesh towards a destination, once per frame in
// its Update: it speeds up and slows down by `acceleration`, brakes so as to halt within
// `stoppingDistance` of the end of its path, keeps the object on the mesh surface and, with
// updateRotation on, turns the object towards where it is going by at most `angularSpeed`.
//
// The agent is on the mesh while it is enabled and its object stands near the mesh (placed when it is
// enabled, when the mesh is built, and when something else moves the object). Paths are computed at
// once, so pathPending is always false. When something else moves the object a little (a push, gravity)
// the agent follows over the mesh and keeps its path and speed; a longer move puts the agent where the
// object now is and plans again to the same destination. Disabling the agent takes it off the mesh and
// forgets its path. Paths follow the mesh made for NavMeshBuildSettings' agent; radius and height are kept for
// the game to read.
class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Metres, seconds and degrees; negative values read as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = Mathf::Max(0.f, speed); }
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = Mathf::Max(0.f, degreesPerSecond); }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = Mathf::Max(0.f, acceleration); }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = Mathf::Max(0.f, distance); }
    // When on, the agent slows down ahead of the end of its path instead of braking only once there.
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = Mathf::Max(0.f, radius); }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = Mathf::Max(0.f, height); }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);

    // Plans a path to the mesh point nearest `target`; a target that cannot be reached gives a partial
    // path to the reachable point nearest it. False, keeping the current path, when the agent is not on
    // the mesh or no mesh lies near the target.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Puts the agent (and its object) on the mesh point nearest `position`, without a path. False, and
    // nothing moves, when no mesh lies near it.
    bool Warp(const Vector3& position);
    // A stopped agent keeps its path but does not move along it.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    bool isOnNavMesh() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // PathInvalid while there is no path.
    NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::PathInvalid; }
    // The mesh point nearest the requested destination; the object's position while there is no path.
    Vector3 destination() const;
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    // Horizontal: the speed along the mesh, not the climb of a ramp.
    Vector3 velocity() const { return velocity_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Steering;
    friend class NavigationWorld;

    // The mesh when the agent stands on it, after catching up with a new mesh or an outside move.
    DetourNavigation* SyncWithMesh(NavigationWorld& world);
    // Follows a small outside move over the mesh; false when the object went further than a nudge.
    bool Follow(DetourNavigation& navigation, const Vector3& position);
    bool Place(DetourNavigation& navigation, const Vector3& position);
    bool Plan(DetourNavigation& navigation, const Vector3& target);
    void RefreshCorners(DetourNavigation& navigation);
    // The path's first `maxCorners` corners and the distance along them.
    void FindCorners(DetourNavigation& navigation, int maxCorners) const;
    // Whether the first corner found lies where the path ends, and so may still take the end's flags.
    bool FirstCornerNearEnd(DetourNavigation& navigation) const;
    // Whether the corners found steer the agent exactly as all of the path's would.
    bool CornersSteer() const;
    // Finds the rest of the corners while `navigation` is still the mesh of the agent's corridor.
    void CompleteCorners(DetourNavigation& navigation, unsigned generation) const;
    float WantedSpeed(float remaining) const;
    Vector3 Steer(float deltaTime);
    void Turn(float deltaTime);
    void WritePosition();
    void ForgetPath();

    std::unique_ptr<Steering> steering_;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float stoppingDistance_ = 0.f;
    bool autoBraking_ = true;
    float radius_ = 0.5f;
    float height_ = 2.f;
    bool updateRotation_ = true;
    int areaMask_ = NavMesh::AllAreas;

    NavigationWorld* world_ = nullptr;   // whose mesh the corridor is on; it outlives the agent
    bool onMesh_ = false;
    bool placementTried_ = false;
    bool hasPath_ = false;
    bool isStopped_ = false;
    unsigned generation_ = 0;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_;
    Vector3 lastPosition_;   // where the agent last put its object (or tried to place itself)
    Vector3 velocity_;
};

}  // namespace engine
