#pragma once
#include <array>

#include "engine/render/Renderer.h"
#include "engine/math/Vector3.h"

namespace engine {

// A ribbon along the recent path of its object. Each rendered frame, while emitting, the object's
// position is added when it has moved at least `minVertexDistance` from the newest point; points older
// than `time` seconds of game time fall away. At most kMaxPositions are kept (the oldest go first).
class TrailRenderer final : public Renderer {
public:
    static constexpr int kMaxPositions = 256;

    float time = 5.f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.f;
    float endWidth = 0.f;

    void Clear() { count_ = 0; }
    // Points as of the last rendered frame, the oldest first.
    int positionCount() const { return count_; }
    Vector3 GetPosition(int index) const;

    // The box around the points, or the object's position when there are none.
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderBackend;
    struct Point {
        Vector3 position;
        double time = 0.0;
    };
    void Sample(double now);
    const Point& At(int index) const { return points_[static_cast<std::size_t>((first_ + index) % kMaxPositions)]; }

    std::array<Point, kMaxPositions> points_{};   // a ring: no allocation while the trail runs
    int first_ = 0;
    int count_ = 0;
};

}  // namespace engine
