#pragma once
// Scalar helpers with the generic engine's semantics: angles in degrees unless a name says radians,
// Lerp clamps t, conversions to integers saturate instead of invoking undefined behaviour.
#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// Float-to-integer conversion that is defined for every input: NaN -> 0, values beyond the range of
// Int -> its min/max, everything else truncated toward zero like a C cast.
template <std::integral Int, std::floating_point F>
    requires(!std::same_as<Int, bool>)
constexpr Int SaturatingCast(F value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    // 2^digits is exact in F, unlike Limits::max() which rounds up in float.
    const F upper = static_cast<F>(Limits::max() / 2 + 1) * F(2);
    if (value >= upper) return Limits::max();
    // Anything whose truncation fits is safe; below min - 1 (or -1 for unsigned) nothing fits.
    // (min - 1 may round to min in F; converting exactly min is saturating to min anyway.)
    if (value <= static_cast<F>(Limits::min()) - F(1)) return Limits::min();
    return static_cast<Int>(value);
}

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    // The smallest positive float (a denormal), as the generic engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    // 1 for zero and positive values (the generic engine's rule), -1 otherwise.
    static constexpr float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when the range is empty rather than a division by zero.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour (2.5 -> 2, -0.5 -> -0), the generic engine's rounding.
    static float Round(float f) { return std::nearbyint(f); }
    static int RoundToInt(float f) { return SaturatingCast<int>(Round(f)); }
    static int FloorToInt(float f) { return SaturatingCast<int>(Floor(f)); }
    static int CeilToInt(float f) { return SaturatingCast<int>(Ceil(f)); }
    static bool IsFinite(float f) { return std::isfinite(f); }

    // Relative comparison for large values, a few denormals of slack around zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.f);
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.f, length); }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        return length - Abs(t - length);
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.f);
        if (delta > 180.f) delta -= 360.f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Like MoveTowards but turns the short way round; the result is not wrapped into [0, 360).
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }

    // Critically damped spring towards target; velocity is the caller's state between calls.
    // Never overshoots the target, and a zero deltaTime leaves everything as it was.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.f)) return current;
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        const float clampedTarget = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = clampedTarget + (change + temp) * decay;
        if ((target - current > 0.f) == (output > target)) {
            output = target;
            velocity = 0.f;
        }
        return output;
    }
};

}  // namespace engine
