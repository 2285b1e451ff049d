/*
 * Converts points between world, viewport and screen space for a camera placed by its object's
 * transform, and looks up the enabled cameras. World-to-viewport goes through a pair of matrices
 * kept in the object, while the way back builds its matrices on each call. The screen conversions
 * are the viewport ones with the pixel size applied. OnEnable and OnDisable keep the camera listed
 * in the current render backend, and the static lookups walk that list.
 */
#include "engine/render/Camera.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

float Camera::aspect() const {
    const int w = pixelWidth(), h = pixelHeight();
    return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The scale is fixed at one so that a scaled object neither stretches the view nor changes the
    // depths read from it.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return Matrix4x4::Inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Refills kept_ when an input has changed, so the returned reference shows the new values after a
// later call. It writes mutable members from a const method: two threads must not call it on one
// camera at once. Any new input to either matrix has to join both the comparison and the copies
// below, or stale matrices would be returned.
const Camera::ViewProjection& Camera::viewProjection() const {
    const Transform& t = transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const float aspectNow = aspect();
    // Compared as bits: equal bits give equal matrices, and a NaN or a signed zero is no exception.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (keptValid_ && same(position, kept_.position) && same(rotation, kept_.rotation) &&
        same(fieldOfView, kept_.fieldOfView) && same(aspectNow, kept_.aspect) &&
        same(nearClipPlane, kept_.nearClipPlane) && same(farClipPlane, kept_.farClipPlane))
        return kept_;
    kept_.position = position;
    kept_.rotation = rotation;
    kept_.fieldOfView = fieldOfView;
    kept_.aspect = aspectNow;
    kept_.nearClipPlane = nearClipPlane;
    kept_.farClipPlane = farClipPlane;
    kept_.worldToCamera = worldToCameraMatrix();
    kept_.projection = projectionMatrix();
    keptValid_ = true;
    return kept_;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const ViewProjection& vp = viewProjection();
    const Vector3 view = vp.worldToCamera.MultiplyPoint3x4(world);
    const Vector4 clip = vp.projection * Vector4(view, 1.f);
    // A point in the camera's own plane has no projection; a tiny depth keeps the result finite.
    const float w = clip.w != 0.f ? clip.w : 1e-20f;
    // Maps -1..1 to 0..1: a clip.x / w of 0.5 becomes 0.75. The z is taken from view space, so it
    // stays a distance in world units, as ViewportToWorldPoint expects it.
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The projection scales view x and y by these factors before dividing by depth; undo both.
    const Matrix4x4 projection = projectionMatrix();
    const float depth = viewport.z;
    // With x = 0.75, depth 10 and a factor of 1, view x is 0.5 * 10 / 1 = 5. At depth 0 every x
    // and y lands on the camera's own position.
    const Vector3 view((viewport.x * 2.f - 1.f) * depth / projection(0, 0),
                       (viewport.y * 2.f - 1.f) * depth / projection(1, 1), depth);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    // A screen without a size divides by 1 instead of 0, so the result stays finite.
    const float w = static_cast<float>(pixelWidth() > 0 ? pixelWidth() : 1);
    const float h = static_cast<float>(pixelHeight() > 0 ? pixelHeight() : 1);
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // nearClipPlane must not be 0 here: the point would coincide with the camera and the
    // difference below would give no direction.
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    for (Camera* camera : RenderBackend::Current().cameras())
        if (!camera->destroyed() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : RenderBackend::Current().cameras())
        if (!camera->destroyed()) out.push_back(camera);
    return out;
}

// Applies the same filter as allCameras, without building a vector.
int Camera::allCamerasCount() {
    int count = 0;
    for (const Camera* camera : RenderBackend::Current().cameras())
        if (!camera->destroyed()) ++count;
    return count;
}

void Camera::OnEnable() { RenderBackend::Current().Add(*this); }
void Camera::OnDisable() { RenderBackend::Current().Remove(*this); }

}  // namespace engine
