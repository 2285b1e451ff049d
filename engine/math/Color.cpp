/*
 * Converts colours to and from hex text. Parsing goes digit by digit with -1 as the failure mark,
 * which FromHex turns into nullopt. Writing clamps and rounds each channel to a byte, then appends
 * its two digits.
 */
#include "engine/math/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One channel from two hex digits, or -1.
int HexByte(std::string_view digits) {
    // Needs two characters, which FromHex's length check guarantees. For example, "eb" gives 14 *
    // 16 + 11 = 235.
    const int high = HexDigit(digits[0]);
    const int low = HexDigit(digits[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// A channel of 0.5 becomes 127.5, and the half goes to the even neighbour, 128.
int ToByte(float channel) { return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.f); }

void AppendByte(std::string& out, int value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[(value >> 4) & 15];
    out += kDigits[value & 15];
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // The preset 255 makes a six-digit colour opaque, as the loop then fills only three entries.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        bytes[i] = HexByte(text.substr(i * 2, 2));
        if (bytes[i] < 0) return std::nullopt;
    }
    const auto channel = [&](int i) { return static_cast<float>(bytes[i]) / 255.f; };
    return Color(channel(0), channel(1), channel(2), channel(3));
}

std::string Color::ToHex() const {
    std::string out = "#";
    AppendByte(out, ToByte(r));
    AppendByte(out, ToByte(g));
    AppendByte(out, ToByte(b));
    return out;
}

std::string Color::ToHexWithAlpha() const {
    std::string out = ToHex();
    AppendByte(out, ToByte(a));
    return out;
}

}  // namespace engine
