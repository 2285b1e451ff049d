#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one random source of a client. Seeded by the engine's options; tests pass a fixed seed.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static float value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

// xoshiro128** : small, fast, and the same sequence on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    float NextFloat01Inclusive() { return static_cast<float>(Next() >> 8) * (1.f / 16777215.f); }
    float NextFloat01Exclusive() { return static_cast<float>(Next() >> 8) * (1.f / 16777216.f); }

private:
    std::uint32_t s_[4];
};

}  // namespace engine
