#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/DetourNavigation.h"
#include "engine/nav/DetourSpace.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {
namespace {

// An object moved further than this since the agent last put it there was moved from outside.
constexpr float kOutsideMoveSqr = 1e-6f;
// An outside move the agent can follow over the mesh to within this (horizontally) is a nudge (a push,
// gravity) that keeps the path and the speed; anything else is a jump, placed and planned anew.
constexpr float kNudgeReach = 0.5f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

// The Detour side of one agent: its corridor of polygons and the buffers its frames reuse, all
// allocated once so that a frame allocates nothing.
struct NavMeshAgent::Steering {
    static constexpr int kMaxCorners = DetourNavigation::kMaxCorners;
    // Most frames steer by the first corner alone and need only know that the end lies beyond braking:
    // the string-pulling behind the corners costs by the corner, so a frame finds a few (the first one
    // Detour reports is where the agent stands), and all of them only near the end or when asked. While
    // the first corner itself lies beyond braking it is all a frame looks for.
    static constexpr int kFirstCorner = 2;
    static constexpr int kSteeringCorners = 3;
    // A corner this near the end of the path may yet take the end's flags (Detour merges a corner with
    // the next one at the same point); far wider than Detour's own test for the same point.
    static constexpr float kNearEndSqr = 1e-6f;

    Steering() { corridor.init(DetourNavigation::kMaxPathPolygons); }

    Vector3 position() const { return DetourSpace::ToEngine(corridor.getPos()); }
    Vector3 corner(int i) const { return DetourSpace::ToEngine(&corners[static_cast<std::size_t>(i) * 3]); }
    bool cornerIsEnd(int i) const { return (flags[static_cast<std::size_t>(i)] & DT_STRAIGHTPATH_END) != 0; }

    dtPathCorridor corridor;
    dtQueryFilter filter;
    std::array<dtPolyRef, DetourNavigation::kMaxPathPolygons> path{};
    std::array<float, kMaxCorners * 3> corners{};
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> cornerPolys{};
    int cornerCount = 0;
    // Along the corners found: the remaining distance once they are complete, a lower bound of it before.
    float remaining = 0.f;
    // The corners are the corridor's as it stands: every change of the corridor clears it, so that a
    // frame finds corners (the agent's dearest query) only after something moved.
    bool cornersCurrent = false;
    // They run to the end of the path (or fill the whole buffer): what a full search gives.
    bool cornersComplete = false;
    // The remaining distance was asked for since the corners were last found: an agent whose owner
    // reads it every frame finds all corners at once rather than a few and then the rest.
    bool remainingAsked = false;
    // The first corner is final: it is not the last one found, or lies clear of the path's end.
    bool firstCornerFinal = false;
    // The last search's first corner lay well beyond braking, so the next frame's likely does too.
    bool firstCornerFar = false;
    // Where the corner search ends the path: the point of the last polygon nearest the corridor's target,
    // as Detour works it out, kept while that polygon and target hold.
    std::array<float, 3> end{};
    std::array<float, 3> endTarget{};
    dtPolyRef endPoly = 0;
};

NavMeshAgent::NavMeshAgent() : steering_(std::make_unique<Steering>()) {
    DetourNavigation::ApplyAreaMask(steering_->filter, areaMask_);
}
NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->Forget(*this);
}

void NavMeshAgent::OnEnable() {
    placementTried_ = false;
    SyncWithMesh(NavigationWorld::Current());
}

void NavMeshAgent::OnDisable() {
    onMesh_ = false;
    placementTried_ = false;
    ForgetPath();
}

void NavMeshAgent::Update() {
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = SyncWithMesh(world);
    if (navigation == nullptr) {
        velocity_ = Vector3::zero;
        return;
    }
    const float deltaTime = Time::deltaTime();
    if (!(deltaTime > 0.f)) return;
    if (!hasPath_ || isStopped_) {
        velocity_ = Vector3::zero;
        return;
    }
    // Corners found before a change of speed, acceleration or stopping distance may no longer be enough.
    if (!steering_->cornersCurrent || !CornersSteer()) RefreshCorners(*navigation);
    const Vector3 from = steering_->position();
    const Vector3 step = Steer(deltaTime);
    if (step.sqrMagnitude() > 0.f) {
        float target[3];
        DetourSpace::ToDetour(from + step, target);
        steering_->corridor.movePosition(target, &navigation->query(), &steering_->filter);
        steering_->cornersCurrent = false;
        // A wall that cut the step short takes the speed it swallowed.
        const Vector3 moved = Horizontal(steering_->position() - from);
        if (moved.sqrMagnitude() < step.sqrMagnitude()) velocity_ = moved / deltaTime;
        WritePosition();
        RefreshCorners(*navigation);
    }
    Turn(deltaTime);
}

DetourNavigation* NavMeshAgent::SyncWithMesh(NavigationWorld& world) {
    if (world_ != &world) {
        if (world_) world_->Forget(*this);
        world_ = &world;
        world.Remember(*this);
    }
    DetourNavigation* navigation = world.navigation();
    if (world.generation() != generation_) {
        // The old mesh's polygons mean nothing now; place again, and plan again to the same destination.
        generation_ = world.generation();
        onMesh_ = false;
        placementTried_ = false;
    }
    if (navigation == nullptr) {
        onMesh_ = false;
        ForgetPath();
        return nullptr;
    }
    const Vector3 position = transform().position();
    const bool movedFromOutside = (position - lastPosition_).sqrMagnitude() > kOutsideMoveSqr;
    if (onMesh_ && !movedFromOutside) return navigation;
    if (onMesh_ && Follow(*navigation, position)) return navigation;
    if (!onMesh_ && placementTried_ && !movedFromOutside) return nullptr;
    const bool replan = hasPath_;
    const Vector3 destination = destination_;
    if (!Place(*navigation, position)) return nullptr;
    if (replan) Plan(*navigation, destination);
    return navigation;
}

bool NavMeshAgent::Follow(DetourNavigation& navigation, const Vector3& position) {
    // A failed follow leaves the corridor wherever it got to; placing resets it.
    float target[3];
    DetourSpace::ToDetour(position, target);
    steering_->corridor.movePosition(target, &navigation.query(), &steering_->filter);
    steering_->cornersCurrent = false;
    if (Horizontal(steering_->position() - position).magnitude() > kNudgeReach) return false;
    lastPosition_ = position;
    if (hasPath_) RefreshCorners(navigation);
    return true;
}

bool NavMeshAgent::Place(DetourNavigation& navigation, const Vector3& position) {
    placementTried_ = true;
    lastPosition_ = position;
    float point[3], nearest[3];
    DetourSpace::ToDetour(position, point);
    const dtPolyRef ref = navigation.FindNearest(point, navigation.nearExtents(), steering_->filter, nearest);
    ForgetPath();
    if (ref == 0) {
        onMesh_ = false;
        return false;
    }
    steering_->corridor.reset(ref, nearest);
    steering_->cornersCurrent = false;
    onMesh_ = true;
    WritePosition();
    return true;
}

bool NavMeshAgent::Plan(DetourNavigation& navigation, const Vector3& target) {
    float wanted[3], end[3];
    DetourSpace::ToDetour(target, wanted);
    const dtPolyRef endRef = navigation.FindNearest(wanted, navigation.nearExtents(), steering_->filter, end);
    if (endRef == 0) return false;
    const Vector3 destination = DetourSpace::ToEngine(end);
    dtPathCorridor& corridor = steering_->corridor;
    bool partial = false;
    const int count = navigation.FindPath(corridor.getFirstPoly(), corridor.getPos(), endRef, end, steering_->filter,
                                          steering_->path.data(), DetourNavigation::kMaxPathPolygons, partial);
    if (count == 0) return false;
    corridor.setCorridor(end, steering_->path.data(), count);
    steering_->cornersCurrent = false;
    // Perhaps on a new mesh, where the same polygon reference names another polygon.
    steering_->endPoly = 0;
    destination_ = destination;
    status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    hasPath_ = true;
    RefreshCorners(navigation);
    return true;
}

void NavMeshAgent::RefreshCorners(DetourNavigation& navigation) {
    Steering& s = *steering_;
    const bool asked = s.remainingAsked;
    s.remainingAsked = false;
    bool steers = false;
    if (!asked && s.firstCornerFar) {
        FindCorners(navigation, Steering::kFirstCorner);
        steers = CornersSteer();
    }
    if (!asked && !steers) {
        FindCorners(navigation, Steering::kSteeringCorners);
        steers = CornersSteer();
    }
    if (!steers) FindCorners(navigation, Steering::kMaxCorners);
    // Only a guess at which search to start with next frame: a step or two closer, the first corner
    // still lies beyond braking. Whatever the guess, the corners steer exactly as all of the path's.
    constexpr float kMargin = 0.25f;
    s.firstCornerFar = false;
    if (s.cornerCount > 0 && acceleration_ > 0.f) {
        const float braking = autoBraking_ ? speed_ * speed_ / (2.f * acceleration_) : 0.f;
        const float reach = stoppingDistance_ + braking + kMargin;
        s.firstCornerFar = (s.corner(0) - s.position()).sqrMagnitude() > reach * reach;
    }
}

bool NavMeshAgent::FirstCornerNearEnd(DetourNavigation& navigation) const {
    Steering& s = *steering_;
    const dtPathCorridor& corridor = s.corridor;
    const float* target = corridor.getTarget();
    if (s.endPoly != corridor.getLastPoly() || !std::equal(s.endTarget.begin(), s.endTarget.end(), target)) {
        s.endPoly = corridor.getLastPoly();
        std::copy(target, target + 3, s.endTarget.begin());
        // Unknown, the end counts as near.
        if (dtStatusFailed(navigation.query().closestPointOnPolyBoundary(s.endPoly, target, s.end.data()))) {
            s.endPoly = 0;
            return true;
        }
    }
    return dtVdistSqr(s.corners.data(), s.end.data()) < Steering::kNearEndSqr;
}

void NavMeshAgent::FindCorners(DetourNavigation& navigation, int maxCorners) const {
    // Detour finds corners one after another, so a short search gives the first corners of a long one,
    // the same to the bit; only the last one's flags may still change when the next corner coincides.
    Steering& s = *steering_;
    s.cornerCount = s.corridor.findCorners(s.corners.data(), s.flags.data(), s.cornerPolys.data(), maxCorners,
                                           &navigation.query(), &s.filter);
    Vector3 previous = s.position();
    float remaining = 0.f;
    for (int i = 0; i < s.cornerCount; ++i) {
        remaining += Vector3::Distance(previous, s.corner(i));
        previous = s.corner(i);
    }
    const bool reachesEnd = s.cornerCount > 0 && s.cornerIsEnd(s.cornerCount - 1);
    s.cornersComplete = reachesEnd || maxCorners == Steering::kMaxCorners;
    s.firstCornerFinal =
        s.cornersComplete || s.cornerCount >= 2 || (s.cornerCount == 1 && !FirstCornerNearEnd(navigation));
    // A path with more corners than the whole buffer: the rest counts as a straight line.
    if (maxCorners == Steering::kMaxCorners && s.cornerCount > 0 && !reachesEnd)
        remaining += Vector3::Distance(previous, DetourSpace::ToEngine(s.corridor.getTarget()));
    s.remaining = remaining;
    s.cornersCurrent = true;
}

bool NavMeshAgent::CornersSteer() const {
    const Steering& s = *steering_;
    if (s.cornersComplete) return true;
    // The corners found are a prefix of the path's, and the distance along them a lower bound of the
    // whole: when even that leaves the agent its full speed, the rest cannot change the step. The first
    // corner's flags must be final.
    return s.cornerCount >= 1 && s.firstCornerFinal && s.remaining > stoppingDistance_ &&
           (!autoBraking_ || Mathf::Sqrt(2.f * acceleration_ * (s.remaining - stoppingDistance_)) > speed_);
}

void NavMeshAgent::CompleteCorners(DetourNavigation& navigation, unsigned generation) const {
    if (hasPath_ && !steering_->cornersComplete && generation == generation_)
        FindCorners(navigation, Steering::kMaxCorners);
}

float NavMeshAgent::WantedSpeed(float remaining) const {
    // The fastest speed from which `acceleration` still halts the agent at the stopping distance.
    if (!autoBraking_) return speed_;
    return Mathf::Min(speed_, Mathf::Sqrt(2.f * acceleration_ * (remaining - stoppingDistance_)));
}

Vector3 NavMeshAgent::Steer(float deltaTime) {
    const Steering& s = *steering_;
    if (s.cornerCount == 0) {   // at the end of the path
        velocity_ = Vector3::zero;
        return Vector3::zero;
    }
    const Vector3 position = s.position();
    const Vector3 toCorner = Horizontal(s.corner(0) - position);
    Vector3 desired;
    if (s.remaining > stoppingDistance_) desired = toCorner.normalized() * WantedSpeed(s.remaining);
    velocity_ = Vector3::MoveTowards(velocity_, desired, acceleration_ * deltaTime);
    Vector3 step = velocity_ * deltaTime;
    // Never past the end of the path.
    if (s.cornerIsEnd(0)) step = Vector3::ClampMagnitude(step, toCorner.magnitude());
    return step;
}

void NavMeshAgent::Turn(float deltaTime) {
    const Vector3 heading = Horizontal(velocity_);
    if (!updateRotation_ || heading.sqrMagnitude() < 1e-6f) return;
    Transform& t = transform();
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(heading), angularSpeed_ * deltaTime));
}

void NavMeshAgent::WritePosition() {
    transform().SetPosition(steering_->position());
    lastPosition_ = transform().position();
}

void NavMeshAgent::ForgetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero;
    steering_->remaining = 0.f;
    steering_->cornerCount = 0;
    steering_->cornersCurrent = false;
    steering_->cornersComplete = true;
    if (onMesh_) steering_->corridor.reset(steering_->corridor.getFirstPoly(), steering_->corridor.getPos());
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled() || !Vector3::IsFinite(target)) return false;
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = SyncWithMesh(world);
    return navigation != nullptr && Plan(*navigation, target);
}

void NavMeshAgent::ResetPath() { ForgetPath(); }

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled() || !Vector3::IsFinite(position)) return false;
    NavigationWorld& world = NavigationWorld::Current();
    const NavigationWorld::Metered metered(world);
    DetourNavigation* navigation = world.navigation();
    if (navigation == nullptr) return false;
    float point[3], nearest[3];
    DetourSpace::ToDetour(position, point);
    if (navigation->FindNearest(point, navigation->nearExtents(), steering_->filter, nearest) == 0) return false;
    generation_ = world.generation();
    return Place(*navigation, position);
}

void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    DetourNavigation::ApplyAreaMask(steering_->filter, mask);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) velocity_ = Vector3::zero;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!onMesh_ || !isActiveAndEnabled()) return false;
    NavigationWorld& world = NavigationWorld::Current();
    return world.navigation() != nullptr && world.generation() == generation_;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    steering_->remainingAsked = true;
    // The mesh's own generation: after a rebuild the world completed the corners on the old mesh.
    if (!steering_->cornersComplete && world_ && world_->generation() == generation_)
        if (DetourNavigation* navigation = world_->navigation()) CompleteCorners(*navigation, world_->generation());
    return steering_->remaining;
}

Vector3 NavMeshAgent::destination() const { return hasPath_ ? destination_ : transform().position(); }

}  // namespace engine
