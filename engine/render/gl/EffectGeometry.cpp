/*
 * Turns particles, trails and decals into plain coloured triangles, appended to a vertex list that
 * the caller owns and clears. It keeps no state between calls: a particle's position is recomputed
 * from its death time, the system's settings and a hash, so nothing has to be simulated or stored
 * per particle. Trails and particles take the camera's position or axes because their shapes turn
 * towards it, while decals depend on their surface alone.
 */
#include "engine/render/gl/EffectGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/DecalRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kDecalLift = 0.01f;   // metres off the surface, against depth fighting

// Splits the square along the a-c diagonal; both triangles run the same way round,
// counter-clockwise when seen with halfU to the right and halfV up.
void AddSquare(std::vector<ColorVertex>& out, const Vector3& centre, const Vector3& halfU, const Vector3& halfV,
               const Color& color) {
    const Vector3 a = centre - halfU - halfV, b = centre + halfU - halfV, c = centre + halfU + halfV,
                  d = centre - halfU + halfV;
    out.insert(out.end(), {{a, color}, {b, color}, {c, color}, {a, color}, {c, color}, {d, color}});
}

// The same square as a sprite that the shader rounds off and softens towards its rim.
void AddSprite(std::vector<ColorVertex>& out, const Vector3& centre, const Vector3& halfU, const Vector3& halfV,
               const Color& color) {
    const Vector3 a = centre - halfU - halfV, b = centre + halfU - halfV, c = centre + halfU + halfV,
                  d = centre - halfU + halfV;
    out.insert(out.end(), {{a, color, 0.f, 0.f}, {b, color, 1.f, 0.f}, {c, color, 1.f, 1.f},
                           {a, color, 0.f, 0.f}, {c, color, 1.f, 1.f}, {d, color, 0.f, 1.f}});
}

// Scrambles the bits so that neighbouring inputs give unrelated results. Every step is reversible,
// so two different inputs never give the same output.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Maps the low 24 bits to 0 up to but not including 1; a float holds every 24-bit integer exactly,
// so the largest value does not round up to 1.
float Unit(std::uint32_t bits) { return static_cast<float>(bits & 0xffffffU) / static_cast<float>(0x1000000); }

}  // namespace

Vector3 EffectGeometry::ScatterDirection(std::uint32_t seed, std::uint32_t index) {
    const std::uint32_t h1 = Mix(seed * 0x9e3779b9U + index), h2 = Mix(h1 ^ 0x85ebca6bU);
    const float angle = Unit(h1) * 2.f * Mathf::PI;
    const float y = 0.2f + 0.8f * Unit(h2);   // upwards, like sparks and dust
    // The horizontal radius that completes a unit vector: y = 0.6 gives r = 0.8. Max keeps a
    // rounding error near y = 1 from reaching the square root as a negative number.
    const float r = std::sqrt(Mathf::Max(0.f, 1.f - y * y));
    return {r * std::cos(angle), y, r * std::sin(angle)};
}

void EffectGeometry::AddParticles(std::vector<ColorVertex>& out, const Particles& system,
                                  std::span<const double> deathTimes, double now, const Vector3& cameraRight,
                                  const Vector3& cameraUp) {
    // The floor keeps the division by lifetime below from dividing by zero.
    const float lifetime = Mathf::Max(system.lifetime, 1e-3f);
    const Vector3 halfU = cameraRight * (system.size * 0.5f), halfV = cameraUp * (system.size * 0.5f);
    std::uint32_t indexInBirth = 0;
    for (std::size_t i = 0; i < deathTimes.size(); ++i) {
        const double death = deathTimes[i];
        if (death <= now) continue;
        // Particles born together share a death time, so a run of equal neighbours is numbered 0,
        // 1, 2 and so on. This relies on equal times being adjacent in the span.
        indexInBirth = i > 0 && deathTimes[i - 1] == death ? indexInBirth + 1 : 0;
        // With lifetime 2, death 10 and now 9.5 the age is 1.5, which leaves a quarter of the
        // alpha.
        const float age = Mathf::Clamp(lifetime - static_cast<float>(death - now), 0.f, lifetime);
        // The death time in milliseconds stands in for the birth, as it stays fixed throughout the
        // particle's life; mixed into the seed it gives each burst its own scatter.
        const auto birthKey = static_cast<std::uint32_t>(static_cast<std::int64_t>(death * 1000.0));
        const Vector3 direction = ScatterDirection(system.seed ^ Mix(birthKey), indexInBirth);
        Color color = system.color;
        color.a *= 1.f - age / lifetime;
        AddSprite(out, system.origin + direction * (system.speed * age), halfU, halfV, color);
    }
}

void EffectGeometry::AddTrail(std::vector<ColorVertex>& out, const TrailRenderer& trail, const Color& color,
                              const Vector3& cameraPosition) {
    const int count = trail.positionCount();
    // One point makes no segment, and count - 1 divides below.
    if (count < 2) return;
    auto edge = [&](int i, Vector3& left, Vector3& right, Color& c) {
        const Vector3 p = trail.GetPosition(i);
        // The newest point has no successor, so it reuses the direction of the segment leading to
        // it.
        const Vector3 along = trail.GetPosition(i == count - 1 ? i : i + 1) - trail.GetPosition(i == count - 1 ? i - 1 : i);
        // Perpendicular to both the path and the line of sight, so the ribbon shows its full width
        // to the camera.
        Vector3 side = Vector3::Cross(along, cameraPosition - p).normalized();
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);   // 0 oldest, 1 newest
        const float width = Mathf::Lerp(trail.endWidth, trail.startWidth, t);
        left = p - side * (width * 0.5f);
        right = p + side * (width * 0.5f);
        c = color;
        c.a *= t;
    };
    Vector3 l0, r0, l1, r1;
    Color c0, c1;
    edge(0, l0, r0, c0);
    for (int i = 1; i < count; ++i) {
        edge(i, l1, r1, c1);
        out.insert(out.end(), {{l0, c0}, {r0, c0}, {r1, c1}, {l0, c0}, {r1, c1}, {l1, c1}});
        // Neighbouring segments share this edge, so the ribbon has no gaps at its bends.
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
}

void EffectGeometry::AddDecal(std::vector<ColorVertex>& out, const Decal& decal, const Color& color) {
    const Vector3 n = decal.normal;
    // The cross product with up vanishes as the normal nears vertical, so floors and ceilings use
    // right instead.
    const Vector3 helper = Mathf::Abs(n.y) < 0.9f ? Vector3::up : Vector3::right;
    const Vector3 u = Vector3::Cross(helper, n).normalized(), v = Vector3::Cross(n, u);
    AddSquare(out, decal.point + n * kDecalLift, u * (decal.size * 0.5f), v * (decal.size * 0.5f), color);
}

}  // namespace engine
