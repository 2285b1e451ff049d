#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto safe = [](float n, float d) { return d != 0.f ? n / d : 0.f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (parent_) {
        const WorldPose& p = parent_->world();
        world_.position = p.position + p.rotation * Mul(p.scale, localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Mul(p.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldDirty_ = false;
    ++worldVersion_;
}

void Transform::Touch() {
    ++changeStamp_;
    MarkWorldDirty();
    if (Engine* e = Engine::CurrentOrNull()) ++e->world().transformEpoch();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    const WorldPose& w = world();
    return w.position + w.rotation * Mul(w.scale, p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Div(Quaternion::Inverse(rotation()) * (p - position()), lossyScale());
}

Vector3 Transform::TransformVector(const Vector3& v) const { return rotation() * Mul(lossyScale(), v); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;   // would make a cycle
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (&parent_->gameObject().scene() != &gameObject().scene())
            SceneManager::MoveGameObjectToScene(gameObject(), parent_->gameObject().scene());
    }
    if (worldPositionStays) {
        localScale_ = parent_ ? Div(worldScale, parent_->lossyScale()) : worldScale;
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    Touch();
    if (!gameObject().destroyed()) World::Current().ActivationChanged(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    std::erase(c, this);
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    Touch();
}

}  // namespace engine
