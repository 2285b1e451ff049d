#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderBackend;
class Renderer;
class Transform;
class World;

// Renderers that move as one (the parts of an animated figure), so that the visibility pass can decide
// all of them at once instead of building a world box per member. The group keeps a ball around its
// members' world boxes: centred on the deepest transform above all of them, with a reach worked out from
// the local offsets and scales below that transform and each member's local box, kept while those hold
// bit for bit. A ball wholly outside every view has no member seen; a ball wholly inside a view has every
// member on that view's layers seen; any other member is decided on its own. So the answers are those of
// the plain per-renderer test.
//
// The owner joins the group to a backend while it wants the shortcut and leaves before it is done;
// members may be enabled, disabled, destroyed or moved elsewhere in the hierarchy at any time.
class RendererGroup {
public:
    RendererGroup() = default;
    RendererGroup(const RendererGroup&) = delete;
    RendererGroup& operator=(const RendererGroup&) = delete;
    ~RendererGroup() { Leave(); }

    void SetMembers(std::vector<Handle<Renderer>> members);
    const std::vector<Handle<Renderer>>& members() const { return handles_; }
    // Evaluated by the backend's visibility pass from now on (the current client's backend).
    void Join();
    void Leave();
    // The last pass of the joined backend found the whole group outside every view and decided every
    // member (all enabled ones tracked), so no member is seen: that takes another pass.
    bool unseenInLastFrame() const;

private:
    friend class RenderBackend;
    struct Ball {
        Vector3 center;
        float radius = 0.f;
    };
    // A transform on the way down from the centre to a member, with the local values the reach was
    // worked out from.
    struct Link {
        Transform* transform;
        int parent;   // index of the link above (always a lower one), -1 for the centre
        // The transform's offset stamp when its values were last found alike: a figure's bones are
        // turned every frame, but their offsets and scales mostly hold, and the stamp says so at once.
        unsigned stamp;
        Vector3 localPosition;
        Vector3 localScale;
        // How far this transform can lie from the centre, and how much its own units may be stretched
        // against the centre's: both in the centre's units.
        float distance = 0.f;
        float stretch = 1.f;
    };
    struct Member {
        Renderer* renderer;
        // A skinned renderer's mesh, whose box is its local box: compared as it was, without a call.
        const Mesh* mesh;
        int link;   // its own transform's link, -1 when that is the centre
        Bounds localBounds;
        Mesh meshSeen;
    };

    // A ball around every member's world box as things stand, with the kept reach; false when there is
    // none (no members, none with a common transform above them, or not a finite number).
    bool Enclose(World& world, Ball& ball);
    // Works the reach out again when a local value it came from is no longer the hierarchy's, bit for
    // bit; true when it did.
    bool RefreshReach();
    // Called by the pass that placed the ball, before it decides the renderers: `seenLayers` 0 when it is
    // outside every view, else the layers of the views that hold all of it.
    void Mark(const RenderBackend& backend, int frame, int seenLayers);

    void Rebuild(World& world);
    void Measure();
    int LinkOf(Transform* transform);

    std::vector<Handle<Renderer>> handles_;
    RenderBackend* backend_ = nullptr;
    int unseenFrame_ = -1;

    // The hierarchy as last read; raw pointers are sound while the world's hierarchy counter holds (it
    // moves whenever an object or a component is freed, or a transform changes parent).
    const World* world_ = nullptr;
    unsigned epoch_ = 0;
    Transform* center_ = nullptr;
    std::vector<Link> links_;
    // The centre's count of offset changes below it when the links' values were last found alike.
    unsigned offsetsBelow_ = 0;
    std::vector<Member> members_;
    float reach_ = 0.f;   // in the centre's own units
};

}  // namespace engine
