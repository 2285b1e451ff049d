/*
 * Converts between floats and scaled 16-bit integers, and between two bytes and one 16-bit value;
 * sender and receiver must use the same multiplier.
 */
#include "game/match/NetUtils.h"

#include "engine/math/Mathf.h"

namespace torvex {

std::int16_t NetUtils::FloatToShort(float v, float multiplier) {
    // With the default multiplier 1.239 becomes 123, which reads back as 1.23.
    return engine::SaturatingCast<std::int16_t>(v * multiplier);
}

float NetUtils::ShortToFloat(std::int16_t v, float multiplier) { return static_cast<float>(v) / multiplier; }

std::uint16_t NetUtils::PackBytes(std::uint8_t one, std::uint8_t two) {
    // The bytes 0x12 and 0x34 give 0x1234.
    return static_cast<std::uint16_t>((one << 8) | two);
}

void NetUtils::UnpackBytes(std::uint16_t packed, std::uint8_t& one, std::uint8_t& two) {
    one = static_cast<std::uint8_t>(packed >> 8);
    two = static_cast<std::uint8_t>(packed & 0xFF);
}

}  // namespace torvex
