#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace torvex {

// Where the client finds the room service's server, from assets/config/network.json ("host" and
// "port"). The environment variable TORVEX_SERVER=host:port replaces the file's address, and the
// command line's --server replaces both (the caller parses it with Parse).
//
// An address is "host:port": the host an IPv4 address or a host name, an IPv6 address in brackets
// ("[::1]:27850"); the port 1 to 65535. Anything else is refused with a message naming the value.
class NetworkConfig final : public engine::Asset {
public:
    static constexpr const char* kPath = "config/network";
    static constexpr const char* kServerVariable = "TORVEX_SERVER";

    struct Address {
        std::string host;   // without the brackets of an IPv6 address
        std::uint16_t port = 0;
        bool operator==(const Address&) const = default;
    };

    std::string host;
    std::int64_t port = 0;   // wide, so that an out-of-range value reaches the check that names it

    void Read(engine::AssetReader& reader) override;

    // Parses "host:port"; false with `error` naming the value and what is wrong, `address` untouched.
    static bool Parse(std::string_view text, Address& address, std::string& error);
    // TORVEX_SERVER when set and not empty, else the file's address; false with `error` naming the
    // variable or the file.
    static bool Configured(Address& address, std::string& error);
    // Host and port of the current engine's room service.
    static void Apply(const Address& address);
};

}  // namespace torvex
