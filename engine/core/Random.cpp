/*
 * Implements the generator and the Random functions that draw from the current engine's instance
 * of it. They all advance the same state, so one extra draw shifts every later result for that
 * client.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
RandomGenerator& Generator() { return Engine::Current().random(); }
}  // namespace

// Two 64-bit outputs fill the four state words, low half first. They come from different inputs to
// a one-to-one mix, so they cannot both be zero; the generator would be stuck on an all-zero
// state.
void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (int i = 0; i < 4; i += 2) {
        std::uint64_t v = SplitMix(x);
        s_[i] = static_cast<std::uint32_t>(v);
        s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t RandomGenerator::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below; the order of these steps defines the sequence.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }
std::uint32_t Random::NextUInt() { return Generator().Next(); }
float Random::value() { return Generator().NextFloat01Inclusive(); }
float Random::Range(float min, float max) { return min + (max - min) * Generator().NextFloat01Inclusive(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first because the span can exceed an int. Range(3, 7) has span 4, so a draw of 10
    // gives 3 + 10 % 4 = 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator().Next() % span));
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the spread
// even; about half are accepted.
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points closer than 0.001 to the centre are redrawn, as their direction is too imprecise
        // to normalise.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

}  // namespace engine
