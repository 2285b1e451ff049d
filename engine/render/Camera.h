#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world through the object's transform: it looks along the transform's forward (+Z),
// with +Y up, and covers the whole screen. Scale of the transform is ignored.
//
// Viewport points have x, y in 0..1 from the bottom-left corner of the view; screen points are in
// pixels of engine::Screen from its bottom-left corner. The z of both is the distance in front of the
// camera along its forward axis (negative behind it).
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.f;   // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor{0.19f, 0.3f, 0.47f, 0.f};
    float depth = 0.f;          // cameras are drawn in increasing depth, the highest on top
    int cullingMask = -1;       // layers this camera sees
    bool useOcclusionCulling = true;
    // Drawn over the user interface: after every root canvas whose sortingOrder is at most this and
    // under the others (a preview model shown inside a screen's panel). Unset: under the whole interface.
    std::optional<int> drawOverCanvasOrder;

    // Width over height of engine::Screen (1 when the screen has no size).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane, away from the camera through the point (its z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The first enabled camera, in enable order, whose object is tagged "MainCamera"; looked up anew on
    // every call for the current client, so it is null once that camera is disabled or destroyed.
    static Camera* main();
    // Every enabled camera of the current client, in enable order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The two matrices WorldToViewportPoint projects with, computed as worldToCameraMatrix() and
    // projectionMatrix() compute them and kept while what they are computed from holds bit for bit:
    // every label of the interface is placed through the same camera pose each frame.
    struct ViewProjection {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView, aspect, nearClipPlane, farClipPlane;
        Matrix4x4 worldToCamera;
        Matrix4x4 projection;
    };
    const ViewProjection& viewProjection() const;

    mutable ViewProjection kept_{};
    mutable bool keptValid_ = false;
};

}  // namespace engine
