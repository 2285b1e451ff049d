#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent; the hierarchy of objects.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    // Both at once, as one change (an animated bone sets both every frame).
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The same for a rotation normalised already (an animated bone's, normalised once while it holds
    // still), kept as it is given rather than normalised again.
    void SetLocalNormalizedRotation(const Quaternion& q);
    void SetLocalPositionAndNormalizedRotation(const Vector3& p, const Quaternion& q);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return world().position; }
    Quaternion rotation() const { return world().rotation; }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const { return world().scale; }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up);

    Transform* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: to the root of its scene). It joins the parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Increases whenever this transform changes; world poses also depend on the parents' stamps.
    unsigned changeStamp() const { return changeStamp_; }
    // Increases whenever the local position or scale takes other bits, or the parent changes; a turn
    // alone leaves it. An animated bone is turned every frame, so whatever depends on the offsets and
    // scales only (a figure's reach) reads this rather than comparing them.
    unsigned offsetStamp() const { return offsetStamp_; }
    // Increases whenever the offset stamp of a transform below this one moves (one that goes under
    // another parent counts for the chain it leaves too): while it holds, no offset or scale below has
    // changed. A freed object leaves it as it is; the world's hierarchy counter tells of those.
    unsigned offsetsBelowStamp() const { return offsetsBelowStamp_; }
    // Increases whenever the world pose is composed anew after this transform or one above it changed:
    // one number that says whether the pose may differ from an earlier read, without walking the parents.
    unsigned worldVersion() const {
        world();
        return worldVersion_;
    }

private:
    friend class GameObject;
    friend class World;
    friend class Renderer;   // reads the kept pose and its version at once, for every part every frame
    // The pose in the world, composed from the parent's as the getters always did (the same products in
    // the same order), kept until this transform or one above it changes: reading a pose no longer walks
    // to the root at every level. A dirty transform has only dirty transforms below it, so marking stops
    // at the first one already marked.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const WorldPose& world() const {
        if (worldDirty_) UpdateWorld();
        return world_;
    }
    void UpdateWorld() const;
    void MarkWorldDirty();
    void Touch();
    void OffsetChanged();
    void CountOffsetChangeAbove();

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned changeStamp_ = 0;
    unsigned offsetStamp_ = 0;
    unsigned offsetsBelowStamp_ = 0;
    mutable WorldPose world_;
    mutable bool worldDirty_ = true;
    mutable unsigned worldVersion_ = 0;
    // No local pose was ever set: the transform sits exactly on its parent (a figure's drawn parts on
    // their bones), so its world pose can be the parent's own when composing would give the same bits.
    bool unposed_ = true;
};

}  // namespace engine
