#pragma once
#include <string>
#include <string_view>

namespace engine {

// The few address operations the share layer needs.
class Url {
public:
    Url() = delete;

    // Every byte but the unreserved characters of RFC 3986 (letters, digits, '-', '.', '_', '~') as
    // %XX with upper-case hex digits, so UTF-8 text passes as its bytes and spaces as %20 (mail
    // programs read '+' as a plus).
    static std::string PercentEncode(std::string_view text);
    // "mailto:?subject=...&body=..." with both parts encoded.
    static std::string Mailto(std::string_view subject, std::string_view body);
    // An absolute address (a scheme, then ':') without spaces or control bytes. Anything else, and in
    // particular text that a handler could read as an option ("-x"), is never handed to the system.
    static bool IsSafeToOpen(std::string_view url);
};

}  // namespace engine
