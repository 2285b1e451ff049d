#pragma once
#include <string>

namespace torvex {

// The platform's share sheet for a plain-text message.
class NativeShare {
public:
    NativeShare() = delete;

    static constexpr const char* kSheetTitle = "Share Via";

    // Returns at once and reports nothing.
    static void ShareText(const std::string& subject, const std::string& body);
};

}  // namespace torvex
