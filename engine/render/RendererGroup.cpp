#include "engine/render/RendererGroup.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {
// The largest stretch of a scale along any axis; not a number when any part of it is not finite (the
// difference of an infinite or undefined sum with itself is one), so that no ball comes of it.
float Stretch(const Vector3& scale) {
    const float x = Mathf::Abs(scale.x), y = Mathf::Abs(scale.y), z = Mathf::Abs(scale.z);
    const float sum = x + y + z;
    return Mathf::Max(x, Mathf::Max(y, z)) + (sum - sum);
}

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Meshes are compared bit for bit: no padding may hide a difference or make one up.
static_assert(sizeof(Mesh) == sizeof(MeshShape) + 2 * sizeof(Vector3));
}  // namespace

void RendererGroup::SetMembers(std::vector<Handle<Renderer>> members) {
    handles_ = std::move(members);
    world_ = nullptr;   // read the hierarchy afresh
    center_ = nullptr;
    links_.clear();
    members_.clear();
    unseenFrame_ = -1;
}

void RendererGroup::Join() {
    RenderBackend& backend = RenderBackend::Current();
    if (backend_ == &backend) return;
    Leave();
    backend_ = &backend;
    backend.Add(*this);
}

void RendererGroup::Leave() {
    if (!backend_) return;
    backend_->Remove(*this);
    backend_ = nullptr;
    unseenFrame_ = -1;
}

bool RendererGroup::unseenInLastFrame() const { return backend_ && unseenFrame_ == backend_->framesRendered(); }

bool RendererGroup::Enclose(World& world, Ball& ball) {
    if (world_ != &world || epoch_ != world.hierarchyEpoch()) Rebuild(world);
    if (!center_) return false;
    // Every transform below the centre lies within the sum of its chain's offsets, each stretched by the
    // scales above it (rotations keep lengths), and a member's world box lies within its local box's
    // centre and corner distances stretched alike. The margin covers the rounding of composing the poses
    // and of the box test (relative to the sizes of the numbers summed there), far below a centimetre at
    // the sizes of a map.
    const Vector3 c = center_->position();
    const float reach = reach_ * Stretch(center_->lossyScale());
    ball.center = c;
    ball.radius = reach * 1.01f + 0.01f + 1e-5f * (Mathf::Abs(c.x) + Mathf::Abs(c.y) + Mathf::Abs(c.z) + reach);
    return std::isfinite(ball.radius);
}

bool RendererGroup::RefreshReach() {
    // Offsets and scales change only through the transform's setters, each of which moves its offset
    // stamp, and the count of the centre above, when they take other bits; they may have come back to
    // the bits the reach was worked out from. Every link lies below the centre while the hierarchy holds.
    const unsigned offsetsBelow = center_->offsetsBelowStamp();
    if (offsetsBelow != offsetsBelow_) {
        for (Link& link : links_) {
            const unsigned stamp = link.transform->offsetStamp();
            if (stamp == link.stamp) continue;
            if (!SameBits(link.transform->localPosition(), link.localPosition) ||
                !SameBits(link.transform->localScale(), link.localScale)) {
                Measure();
                return true;
            }
            link.stamp = stamp;   // back as they were
        }
        offsetsBelow_ = offsetsBelow;
    }
    for (const Member& member : members_) {
        bool same;
        if (member.mesh) {
            same = std::memcmp(member.mesh, &member.meshSeen, sizeof(Mesh)) == 0;
        } else {
            const Bounds local = member.renderer->localBounds();
            same = std::memcmp(&local, &member.localBounds, sizeof local) == 0;
        }
        if (!same) {
            Measure();
            return true;
        }
    }
    return false;
}

void RendererGroup::Mark(const RenderBackend& backend, int frame, int seenLayers) {
    bool everyMember = true;
    for (const Member& member : members_) {
        Renderer& renderer = *member.renderer;
        if (renderer.backend_ == &backend) {
            renderer.groupFrame_ = frame;
            renderer.groupSeenLayers_ = seenLayers;
            everyMember = everyMember && renderer.tracked_;   // an untracked one is decided when first read
        } else {
            everyMember = false;   // not decided by this pass (never enabled, or another client's)
        }
    }
    unseenFrame_ = everyMember && seenLayers == 0 ? frame : -1;
}

void RendererGroup::Rebuild(World& world) {
    world_ = &world;
    epoch_ = world.hierarchyEpoch();
    center_ = nullptr;
    links_.clear();
    members_.clear();
    Transform* center = nullptr;
    for (const Handle<Renderer>& handle : handles_) {
        const Renderer* renderer = handle.get();
        if (!renderer) continue;
        const Transform& own = renderer->transform();
        if (!center) center = &renderer->transform();
        while (center && !own.IsChildOf(*center)) center = center->parent();
        if (!center) return;   // in separate hierarchies: decided one by one
    }
    if (!center) return;
    center_ = center;
    for (const Handle<Renderer>& handle : handles_)
        if (Renderer* renderer = handle.get()) {
            const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
            members_.push_back({renderer, skinned ? &skinned->mesh : nullptr, LinkOf(&renderer->transform()), {}, {}});
        }
    Measure();
}

int RendererGroup::LinkOf(Transform* transform) {
    if (transform == center_) return -1;
    for (std::size_t i = 0; i < links_.size(); ++i)
        if (links_[i].transform == transform) return static_cast<int>(i);
    const int parent = LinkOf(transform->parent());   // the parents first, so a link follows its parent's
    links_.push_back({transform, parent, 0, {}, {}});
    return static_cast<int>(links_.size()) - 1;
}

void RendererGroup::Measure() {
    offsetsBelow_ = center_->offsetsBelowStamp();
    for (Link& link : links_) {
        link.stamp = link.transform->offsetStamp();
        link.localPosition = link.transform->localPosition();
        link.localScale = link.transform->localScale();
        const float distance = link.parent < 0 ? 0.f : links_[link.parent].distance;
        const float stretch = link.parent < 0 ? 1.f : links_[link.parent].stretch;
        link.distance = distance + stretch * link.localPosition.magnitude();
        link.stretch = stretch * Stretch(link.localScale);
    }
    // The corners of a box turned and scaled into an axis-aligned one reach up to sqrt(3) times its
    // half-size's length (times the largest stretch) from its centre.
    constexpr float kCornerReach = 1.7320508f * 1.0001f;
    float reach = 0.f;
    bool finite = true;
    for (Member& member : members_) {
        if (member.mesh) member.meshSeen = *member.mesh;
        member.localBounds = member.mesh ? member.mesh->bounds() : member.renderer->localBounds();
        const float distance = member.link < 0 ? 0.f : links_[member.link].distance;
        const float stretch = member.link < 0 ? 1.f : links_[member.link].stretch;
        const float memberReach =
            distance + stretch * (member.localBounds.center.magnitude() + kCornerReach * member.localBounds.extents.magnitude());
        finite = finite && std::isfinite(memberReach);
        reach = Mathf::Max(reach, memberReach);
    }
    reach_ = finite ? reach : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace engine
