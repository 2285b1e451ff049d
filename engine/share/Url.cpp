/*
 * Builds mail links from percent-encoded text and decides by a check of single bytes whether an
 * address may be opened, without changing it.
 */
#include "engine/share/Url.h"

namespace engine {
namespace {
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string Url::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
            continue;
        }
        // A plain char may be negative, so the digits are taken from the unsigned byte: 0xE9 gives
        // 14 and 9, written %E9.
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
    }
    return out;
}

std::string Url::Mailto(std::string_view subject, std::string_view body) {
    return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

bool Url::IsSafeToOpen(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (char c : url) {
        // Unsigned again: bytes of UTF-8 text from 0x80 up pass, where as negative chars they
        // would count as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace engine
