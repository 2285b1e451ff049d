#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Decal;
class TrailRenderer;

// `u`, `v` place the vertex on a round sprite (0..1 across it); the centre (0.5, 0.5) everywhere
// draws the flat colour unchanged.
struct ColorVertex {
    Vector3 position;
    Color color;
    float u = 0.5f;
    float v = 0.5f;
};

// Triangles of the simple effects, built on the CPU each frame into a reused buffer: particles as
// camera-facing soft round sprites, trails as ribbons turned towards the camera, decals as squares on their surface.
class EffectGeometry {
public:
    struct Particles {
        Vector3 origin;
        float speed = 0.f;
        float size = 0.f;
        float lifetime = 0.f;
        Color color;
        std::uint32_t seed = 0;   // differs per system so that two systems do not look alike
    };

    // One square per live particle. Particles fly out from the origin in a direction fixed by their
    // place among the particles born at the same moment, so a particle keeps its path while older
    // ones die; they fade out over their life.
    static void AddParticles(std::vector<ColorVertex>& out, const Particles& system, std::span<const double> deathTimes,
                             double now, const Vector3& cameraRight, const Vector3& cameraUp);
    // The trail's points from the oldest (endWidth, transparent) to the newest (startWidth, opaque).
    static void AddTrail(std::vector<ColorVertex>& out, const TrailRenderer& trail, const Color& color,
                         const Vector3& cameraPosition);
    // A square of the decal's size lying on its surface, lifted a little off it.
    static void AddDecal(std::vector<ColorVertex>& out, const Decal& decal, const Color& color);

    // A unit direction in the upper half-space that depends only on the two numbers.
    static Vector3 ScatterDirection(std::uint32_t seed, std::uint32_t index);
};

}  // namespace engine
