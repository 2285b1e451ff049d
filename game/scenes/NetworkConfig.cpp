/*
 * Turns an address from the environment or the config asset into a host and port and hands it to
 * the network settings. Both sources pass through Parse, so they obey the same rules and give the
 * same kind of message. Configured only picks and checks; nothing reaches the engine until the
 * caller passes the result to Apply. Failures come back as false with a text, including exceptions
 * thrown while the asset loads.
 */
#include "game/scenes/NetworkConfig.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <exception>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/net/Network.h"

namespace torvex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters, digits and inner hyphens in dot-separated labels of at most 63 characters (253 in all). A
// name of digits and dots only must be a dotted IPv4 address, so "300.1.1.1" is refused here rather
// than by the resolver.
bool IsHostNameOrIPv4(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    bool onlyDigitsAndDots = true;
    std::size_t labelStart = 0;
    // The loop runs one step past the end so that the last label is checked by the same branch as
    // the others. The size test comes first, which keeps host[i] within range. An empty label, as
    // in "a..b" or "a.", is refused.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            const std::string_view label = host.substr(labelStart, i - labelStart);
            if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
            labelStart = i + 1;
            continue;
        }
        if (!IsLetterOrDigit(host[i]) && host[i] != '-') return false;
        if (!IsDigit(host[i])) onlyDigitsAndDots = false;
    }
    if (!onlyDigitsAndDots) return true;
    in_addr ipv4{};
    // inet_pton needs a terminated string, which a string_view does not promise, hence the copy.
    // It wants four parts, so "1.2.3" fails too.
    return inet_pton(AF_INET, std::string(host).c_str(), &ipv4) == 1;
}

bool IsIPv6(std::string_view host) {
    in6_addr ipv6{};
    return !host.empty() && inet_pton(AF_INET6, std::string(host).c_str(), &ipv6) == 1;
}

// A decimal port of 1 to 65535, digits only.
bool ParsePort(std::string_view text, std::uint16_t& port) {
    // Five digits keep the sum at 99999 or less, so it cannot overflow. Leading zeros count:
    // "00080" gives 80, "000080" is refused.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

void NetworkConfig::Read(engine::AssetReader& reader) {
    reader.Field("host", host);
    reader.Field("port", port);
}

bool NetworkConfig::Parse(std::string_view text, Address& address, std::string& error) {
    const std::string quoted = "server address \"" + std::string(text) + "\"";
    auto fail = [&](const char* problem) {
        error = quoted + ": " + problem + " (expected host:port, or [IPv6]:port)";
        return false;
    };
    if (text.empty()) return fail("is empty");

    std::string_view host;
    std::string_view rest;   // ":port"
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return fail("has no closing bracket");
        host = text.substr(1, close - 1);
        if (!IsIPv6(host)) return fail("has no IPv6 address in its brackets");
        rest = text.substr(close + 1);
    } else {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return fail("has no port");
        host = text.substr(0, colon);
        rest = text.substr(colon);
        // The search starts after the first colon. For "::1:27850" it finds another, and the text
        // before the last colon, "::1", is an IPv6 address, so the message asks for brackets.
        if (rest.find(':', 1) != std::string_view::npos)
            return fail(IsIPv6(text.substr(0, text.rfind(':'))) ? "has an IPv6 address without brackets"
                                                                  : "has more than one ':'");
        if (host.empty()) return fail("has no host");
        if (!IsHostNameOrIPv4(host)) return fail("has a host that is neither an IPv4 address nor a host name");
    }
    // Only the bracketed form can fail here, as with "[::1]" or "[::1]27850"; in the other branch
    // rest starts at the colon.
    if (rest.empty() || rest.front() != ':') return fail("has no port");
    std::uint16_t port = 0;
    if (!ParsePort(rest.substr(1), port)) return fail("has a port that is not a number from 1 to 65535");

    address.host = std::string(host);
    address.port = port;
    return true;
}

bool NetworkConfig::Configured(Address& address, std::string& error) {
    if (const char* text = std::getenv(kServerVariable); text && *text) {
        if (Parse(text, address, error)) return true;
        // A variable that is set but wrong ends the search. The file is not tried, so the mistake
        // is reported rather than hidden.
        error = std::string(kServerVariable) + ": " + error;
        return false;
    }
    try {
        const auto config = engine::Resources::Load<NetworkConfig>(kPath);
        // The file holds the host alone, so an IPv6 address stands there without brackets.
        const bool ipv6 = config->host.find(':') != std::string::npos;
        // The two fields are joined back into text so that Parse checks them: a port of 70000 is
        // refused there by its value.
        const std::string text =
            (ipv6 ? "[" + config->host + "]" : config->host) + ":" + std::to_string(config->port);
        if (Parse(text, address, error)) return true;
        error = std::string(kPath) + ".json: \"host\" and \"port\" give no usable " + error;
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// Makes no checks of its own, so the address should be one that Parse has accepted.
void NetworkConfig::Apply(const Address& address) {
    auto& settings = engine::net::Network::settings();
    settings.host = address.host;
    settings.port = address.port;
}

}  // namespace torvex
