#pragma once
// Linear RGBA colour with float channels, nominally 0..1. == is approximate like Vector4's.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, clear, gray, grey, cyan, magenta;

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel by channel (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color& o) const {
        const Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }

    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return from + (to - from) * t;
    }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    // "#rrggbb" (opaque) or "#rrggbbaa", hex digits in either case; anything else is nullopt.
    static std::optional<Color> FromHex(std::string_view text);
    // "#rrggbb" in lowercase, channels clamped to 0..1 and rounded to the nearest of 256 steps; the
    // form rich-text colour tags use. Alpha is left out.
    std::string ToHex() const;
    // "#rrggbbaa" in lowercase.
    std::string ToHexWithAlpha() const;
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

inline const Color Color::white{1.f, 1.f, 1.f, 1.f};
inline const Color Color::black{0.f, 0.f, 0.f, 1.f};
inline const Color Color::red{1.f, 0.f, 0.f, 1.f};
inline const Color Color::green{0.f, 1.f, 0.f, 1.f};
inline const Color Color::blue{0.f, 0.f, 1.f, 1.f};
// The generic engine's yellow is slightly warm rather than pure (1, 1, 0).
inline const Color Color::yellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
inline const Color Color::clear{0.f, 0.f, 0.f, 0.f};
inline const Color Color::gray{0.5f, 0.5f, 0.5f, 1.f};
inline const Color Color::grey{0.5f, 0.5f, 0.5f, 1.f};
inline const Color Color::cyan{0.f, 1.f, 1.f, 1.f};
inline const Color Color::magenta{1.f, 0.f, 1.f, 1.f};

}  // namespace engine
