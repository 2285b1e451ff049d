#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// Small builders of physics scenes for the tests: boxes, ramps, a walking capsule.
inline engine::BoxCollider& MakeBox(const std::string& name, const engine::Vector3& center, const engine::Vector3& size,
                                    int layer = 0, const engine::Vector3& eulerDegrees = {}) {
    auto& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(center);
    go.transform().SetEulerAngles(eulerDegrees);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

// A floor whose top face is at y = 0.
inline engine::BoxCollider& MakeFloor(float halfWidth = 50.f) {
    return MakeBox("Floor", {0.f, -0.5f, 0.f}, {2.f * halfWidth, 1.f, 2.f * halfWidth});
}

// A ramp rising towards +Z at `degrees`, its lower edge on y = 0 at z = startZ.
inline engine::BoxCollider& MakeRamp(float degrees, float startZ, float length = 10.f, float width = 10.f) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    const float thickness = 1.f;
    // The box's top face passes through (0, 0, startZ); its centre lies half the thickness below that face.
    const engine::Vector3 alongTop(0.f, std::sin(a), std::cos(a));
    const engine::Vector3 topNormal(0.f, std::cos(a), -std::sin(a));
    const engine::Vector3 center = engine::Vector3(0.f, 0.f, startZ) + alongTop * (length * 0.5f) - topNormal * (thickness * 0.5f);
    return MakeBox("Ramp", center, {width, thickness, length}, 0, {-degrees, 0.f, 0.f});
}

// A flat square of two triangles at height y, front face up.
inline std::shared_ptr<engine::CollisionMesh> MakeQuadMesh(float halfSize, float y) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    mesh->vertices = {{-halfSize, y, -halfSize}, {-halfSize, y, halfSize}, {halfSize, y, halfSize}, {halfSize, y, -halfSize}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};   // clockwise seen from above
    return mesh;
}

inline engine::CharacterController& MakeWalker(const engine::Vector3& feet, const std::string& name = "Walker") {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(feet);
    auto& cc = go.AddComponent<engine::CharacterController>();
    cc.SetRadius(0.4f);
    cc.SetHeight(1.8f);
    cc.SetCenter({0.f, 0.9f, 0.f});
    cc.SetSkinWidth(0.05f);
    cc.SetStepOffset(0.4f);
    cc.SetSlopeLimit(45.f);
    cc.SetMinMoveDistance(0.f);
    return cc;
}

// Moves a controller for `frames` frames at `velocity` units per second, stepping the engine each frame.
inline void Walk(ClientHarness& clients, engine::CharacterController& cc, const engine::Vector3& velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
        cc.Move(velocity * kFrame);
        clients.Step();
    }
}

}  // namespace torvex::test
