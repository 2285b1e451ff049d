/*
 * Checks the vertices EffectGeometry appends for particles and decals: their number, place, fading
 * and sprite coordinates. The functions fill plain vectors from values passed in, the current time
 * among them, so no scene or frame is needed. Each square takes six vertices, and the indices used
 * here rest on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DecalRenderer.h"
#include "engine/render/gl/EffectGeometry.h"

using namespace engine;

namespace {

// The expected numbers below rest on the origin (1, 2, 3), the speed of 2 and the life of one
// second.
EffectGeometry::Particles Sparks() { return {Vector3(1.f, 2.f, 3.f), 2.f, 0.2f, 1.f, Color::white, 7}; }

Vector3 SquareCentre(const std::vector<ColorVertex>& out, std::size_t square) {
    // Two triangles a b c, a c d: a and c are opposite corners.
    return (out[square * 6].position + out[square * 6 + 2].position) * 0.5f;
}

}  // namespace

TEST(EffectGeometry, OneFadingSquarePerLiveParticleOnAPathThatOlderParticlesDoNotShift) {
    // Only death times are given, so age follows from the one-second life: death at 10.5 means
    // half a second lived and alpha 0.5, death at 10.9 means 0.1 lived and alpha 0.9. The particle
    // that died at 9.5 gets no square, so vertex 12 starts the third live one.
    const double now = 10.0;
    // Two born together (die at 10.5), one later (dies at 10.9), one already dead.
    const std::vector<double> deaths{9.5, 10.5, 10.5, 10.9};
    std::vector<ColorVertex> out;
    EffectGeometry::AddParticles(out, Sparks(), deaths, now, Vector3::right, Vector3::up);
    ASSERT_EQ(out.size(), 3u * 6u);
    EXPECT_NEAR(out[0].color.a, 0.5f, 1e-4f) << "half its life gone";
    EXPECT_NEAR(out[12].color.a, 0.9f, 1e-4f);
    const Vector3 flown = SquareCentre(out, 0) - Vector3(1.f, 2.f, 3.f);
    EXPECT_NEAR(flown.magnitude(), 2.f * 0.5f, 1e-4f) << "speed times age";
    EXPECT_GT(flown.y, 0.f);
    EXPECT_GT(Vector3::Distance(SquareCentre(out, 0), SquareCentre(out, 1)), 1e-3f) << "twins fly apart";

    // Once the dead one has been dropped from the list the others stay where they were.
    std::vector<ColorVertex> later;
    // Every survivor moves up one place in this list, so a path chosen by list index would jump
    // here.
    EffectGeometry::AddParticles(later, Sparks(), std::vector<double>{10.5, 10.5, 10.9}, now, Vector3::right, Vector3::up);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(SquareCentre(later, i), SquareCentre(out, i)) << i;
}

TEST(EffectGeometry, DecalsLieOnTheirSurfaceLiftedAlongTheNormal) {
    std::vector<ColorVertex> out;
    Decal decal{Vector3(0.f, 1.f, 5.f), Vector3::back, 0.4f, nullptr, 0};
    // The normal points to -Z, so a lift of 0.01 puts the square at z 4.99. Its half-side is 0.2,
    // and each corner lies 0.2 times the root of two from the centre.
    EffectGeometry::AddDecal(out, decal, Color::black);
    ASSERT_EQ(out.size(), 6u);
    for (const ColorVertex& v : out) {
        EXPECT_NEAR(v.position.z, 5.f - 0.01f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(v.position, Vector3(0.f, 1.f, 4.99f)), 0.2f * 1.41421356f, 1e-4f);
    }
}

TEST(EffectGeometry, ScatterDirectionsPointUpwardsAndDependOnlyOnTheirInputs) {
    for (std::uint32_t i = 0; i < 200; ++i) {
        const Vector3 d = EffectGeometry::ScatterDirection(3, i);
        EXPECT_NEAR(d.magnitude(), 1.f, 1e-4f);
        EXPECT_GE(d.y, 0.2f - 1e-5f);
        // Asking again must give exactly the same direction, which a draw from a running random
        // generator would not.
        EXPECT_EQ(d, EffectGeometry::ScatterDirection(3, i));
    }
}

TEST(EffectGeometry, ParticlesAreRoundSpritesWhileDecalsStayFlat) {
    std::vector<ColorVertex> out;
    EffectGeometry::AddParticles(out, Sparks(), std::vector<double>{10.5}, 10.0, Vector3::right, Vector3::up);
    ASSERT_EQ(out.size(), 6u);
    // Opposite corners a and c span the sprite from (0, 0) to (1, 1); the shader rounds it off.
    EXPECT_FLOAT_EQ(out[0].u, 0.f);
    EXPECT_FLOAT_EQ(out[0].v, 0.f);
    EXPECT_FLOAT_EQ(out[2].u, 1.f);
    EXPECT_FLOAT_EQ(out[2].v, 1.f);

    Decal decal;
    decal.point = Vector3(0.f, 1.f, 0.f);
    decal.normal = Vector3::up;
    decal.size = 0.2f;
    std::vector<ColorVertex> flat;
    EffectGeometry::AddDecal(flat, decal, Color::black);
    ASSERT_FALSE(flat.empty());
    // With the same coordinates at every corner, interpolation gives that value across the whole
    // square.
    for (const ColorVertex& v : flat) {
        EXPECT_FLOAT_EQ(v.u, 0.5f) << "the sprite's centre everywhere: the flat colour unchanged";
        EXPECT_FLOAT_EQ(v.v, 0.5f);
    }
}
