#include "engine/core/Transform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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
// Writes `from` over `to`; whether the bits changed (a zero's sign and a NaN's payload count).
bool Replace(Vector3& to, const Vector3& from) {
    const bool changed = std::memcmp(&to, &from, sizeof to) != 0;
    to = from;
    return changed;
}
}  // namespace

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkWorldDirty();
}

#if defined(__SSE2__)
// The products of composing a pose, four lanes at a time. Every lane performs the scalar operators'
// operations in their order (a - b * c as a + b * -c, which rounds alike), so the results are bit for
// bit those of Quaternion's and Vector3's operators; only the instruction count differs.
namespace {
// x and y as one 8-byte load, z beside them, 0 in the fourth lane.
__m128 Lanes(const Vector3& v) {
    return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x)), _mm_load_ss(&v.z));
}
// A quaternion is its four floats in lane order, so it moves as one 16-byte load or store.
static_assert(sizeof(Quaternion) == 4 * sizeof(float) && offsetof(Quaternion, w) == 3 * sizeof(float));
__m128 Lanes(const Quaternion& q) { return _mm_loadu_ps(&q.x); }
template <int X, int Y, int Z, int W>
__m128 Pick(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(W, Z, Y, X)); }
__m128 Signs(bool x, bool y, bool z, bool w) { return _mm_setr_ps(x ? -0.f : 0.f, y ? -0.f : 0.f, z ? -0.f : 0.f, w ? -0.f : 0.f); }

__m128 Product(__m128 a, __m128 b) {
    const __m128 t0 = _mm_mul_ps(Pick<3, 3, 3, 3>(a), b);
    const __m128 t1 = _mm_mul_ps(Pick<0, 0, 0, 0>(a), _mm_xor_ps(Pick<3, 2, 1, 0>(b), Signs(false, true, false, true)));
    const __m128 t2 = _mm_mul_ps(Pick<1, 1, 1, 1>(a), _mm_xor_ps(Pick<2, 3, 0, 1>(b), Signs(false, false, true, true)));
    const __m128 t3 = _mm_mul_ps(Pick<2, 2, 2, 2>(a), _mm_xor_ps(Pick<1, 0, 3, 2>(b), Signs(true, false, false, true)));
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(t0, t1), t2), t3);
}
__m128 CrossLanes(__m128 a, __m128 b) {
    return _mm_sub_ps(_mm_mul_ps(Pick<1, 2, 0, 3>(a), Pick<2, 0, 1, 3>(b)), _mm_mul_ps(Pick<2, 0, 1, 3>(a), Pick<1, 2, 0, 3>(b)));
}
// q * v: v + t w + u x t with t = 2 (u x v), u the vector part of q.
__m128 Turn(__m128 q, __m128 v) {
    const __m128 t = _mm_mul_ps(CrossLanes(q, v), _mm_set1_ps(2.f));
    return _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(t, Pick<3, 3, 3, 3>(q))), CrossLanes(q, t));
}
void Store(Vector3& out, __m128 v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&out.x), v);
    _mm_store_ss(&out.z, _mm_movehl_ps(v, v));
}
void Store(Quaternion& out, __m128 v) { _mm_storeu_ps(&out.x, v); }
// Whether composing the identity onto this parent pose gives the parent pose to the bit. Every product
// with the identity's zeros is then a zero, and adding a zero leaves a number alike unless that number
// is itself a zero (its sign may flip) or the zero came from an infinity (0 * inf is NaN). So: position
// and rotation finite and free of zeros, scale finite (x * 0 == 0 holds for finite x only).
bool ComposesToItself(__m128 position, __m128 rotation, __m128 scale) {
    const __m128 zero = _mm_setzero_ps();
    auto finite = [zero](__m128 v) { return _mm_cmpeq_ps(_mm_mul_ps(v, zero), zero); };
    auto finiteNonZero = [&](__m128 v) { return _mm_movemask_ps(_mm_and_ps(finite(v), _mm_cmpneq_ps(v, zero))); };
    return (finiteNonZero(position) & 7) == 7 && finiteNonZero(rotation) == 15 && (_mm_movemask_ps(finite(scale)) & 7) == 7;
}
}  // namespace
#else
namespace {
// As the vector form above: the identity composes onto the parent pose to the bit only when position
// and rotation are finite and free of zeros and the scale is finite.
bool ComposesToItself(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    auto finite = [](float f) { return f * 0.f == 0.f; };
    auto finiteNonZero = [&](float f) { return finite(f) && f != 0.f; };
    return finiteNonZero(position.x) && finiteNonZero(position.y) && finiteNonZero(position.z) &&
           finiteNonZero(rotation.x) && finiteNonZero(rotation.y) && finiteNonZero(rotation.z) &&
           finiteNonZero(rotation.w) && finite(scale.x) && finite(scale.y) && finite(scale.z);
}
}  // namespace
#endif

void Transform::UpdateWorld() const {
    if (parent_) {
        const WorldPose& p = parent_->world();
#if defined(__SSE2__)
        const __m128 position = Lanes(p.position);
        const __m128 rotation = Lanes(p.rotation);
        const __m128 scale = Lanes(p.scale);
        if (unposed_ && ComposesToItself(position, rotation, scale)) {
            world_ = p;
        } else {
            Store(world_.position, _mm_add_ps(position, Turn(rotation, _mm_mul_ps(scale, Lanes(localPosition_)))));
            Store(world_.rotation, Product(rotation, Lanes(localRotation_)));
            Store(world_.scale, _mm_mul_ps(scale, Lanes(localScale_)));
        }
#else
        if (unposed_ && ComposesToItself(p.position, p.rotation, p.scale)) {
            world_ = p;
        } else {
            world_.position = p.position + p.rotation * Mul(p.scale, localPosition_);
            world_.rotation = p.rotation * localRotation_;
            world_.scale = Mul(p.scale, localScale_);
        }
#endif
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

void Transform::OffsetChanged() {
    ++offsetStamp_;
    CountOffsetChangeAbove();
}

void Transform::CountOffsetChangeAbove() {
    for (Transform* t = parent_; t; t = t->parent_) ++t->offsetsBelowStamp_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    unposed_ = false;
    if (Replace(localPosition_, p)) OffsetChanged();
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    unposed_ = false;
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    unposed_ = false;
    if (Replace(localPosition_, p)) OffsetChanged();
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalNormalizedRotation(const Quaternion& q) {
    unposed_ = false;
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalPositionAndNormalizedRotation(const Vector3& p, const Quaternion& q) {
    unposed_ = false;
    if (Replace(localPosition_, p)) OffsetChanged();
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    unposed_ = false;
    if (Replace(localScale_, s)) OffsetChanged();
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
    const WorldPose& w = world();
#if defined(__SSE2__)
    // The scalar form below lane by lane (a moving body places itself through this every frame): the
    // conjugate over the squared norm, or the conjugate alone when that norm is not above zero, turns the
    // offset back, and an axis whose scale is zero comes out as zero.
    const float n = Quaternion::Dot(w.rotation, w.rotation);
    __m128 inverse = _mm_xor_ps(Lanes(w.rotation), Signs(true, true, true, false));
    if (n > 0.f) inverse = _mm_div_ps(inverse, _mm_set1_ps(n));
    const __m128 scale = Lanes(w.scale);
    const __m128 turned = Turn(inverse, _mm_sub_ps(Lanes(p), Lanes(w.position)));
    Vector3 out;
    Store(out, _mm_and_ps(_mm_div_ps(turned, scale), _mm_cmpneq_ps(scale, _mm_setzero_ps())));
    return out;
#else
    return Div(Quaternion::Inverse(w.rotation) * (p - w.position), w.scale);
#endif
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
    CountOffsetChangeAbove();   // the old chain loses this transform and those below it
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    OffsetChanged();   // the offsets now stand under another chain
    if (Engine* e = Engine::CurrentOrNull()) e->world().HierarchyChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        if (&parent_->gameObject().scene() != &gameObject().scene())
            SceneManager::MoveGameObjectToScene(gameObject(), parent_->gameObject().scene());
    }
    if (worldPositionStays) {
        unposed_ = false;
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
    if (Engine* e = Engine::CurrentOrNull()) e->world().HierarchyChanged();
    Touch();
}

}  // namespace engine
