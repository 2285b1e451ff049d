#pragma once
#include <cstdint>

namespace torvex {

// Packing of floats into 16-bit integers for the pawn state stream: hundredths by default, so the
// range is -327.68 to 327.67. Computed in single precision.
struct NetUtils {
    static constexpr float Multiplier = 100.f;

    // v times multiplier, cut toward zero; beyond the 16-bit range it saturates (NaN gives 0).
    static std::int16_t FloatToShort(float v, float multiplier = Multiplier);
    static float ShortToFloat(std::int16_t v, float multiplier = Multiplier);

    // `one` in the high byte, `two` in the low byte.
    static std::uint16_t PackBytes(std::uint8_t one, std::uint8_t two);
    static void UnpackBytes(std::uint16_t packed, std::uint8_t& one, std::uint8_t& two);
};

}  // namespace torvex
