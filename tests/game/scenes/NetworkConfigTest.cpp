// The client's server address: the parser of "host:port", the shipped file, the environment's
// override and a malformed file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/net/Network.h"
#include "game/scenes/NetworkConfig.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace torvex;
using Address = NetworkConfig::Address;

namespace {

struct GoodCase {
    const char* text;
    const char* host;
    std::uint16_t port;
};

TEST(NetworkConfigParse, TakesIPv4HostNamesAndBracketedIPv6) {
    const GoodCase cases[] = {
        {"127.0.0.1:27850", "127.0.0.1", 27850},
        {"rooms.example.org:1", "rooms.example.org", 1},
        {"localhost:65535", "localhost", 65535},
        {"my-host-2:080", "my-host-2", 80},
        {"[::1]:27850", "::1", 27850},
        {"[2001:db8::7]:443", "2001:db8::7", 443},
    };
    for (const auto& c : cases) {
        Address address;
        std::string error;
        EXPECT_TRUE(NetworkConfig::Parse(c.text, address, error)) << c.text << ": " << error;
        EXPECT_EQ(address, (Address{c.host, c.port})) << c.text;
    }
}

TEST(NetworkConfigParse, RefusesAnythingElseWithAMessageNamingTheValue) {
    const char* cases[] = {
        "",                 // empty
        "127.0.0.1",        // no port
        "127.0.0.1:",       // empty port
        ":27850",           // no host
        "host:0",           // port 0
        "host:70000",       // above 65535
        "host:abc",         // not a number
        "host:-1",          // signed
        "host:+80",         // signed
        "host:80x",         // trailing junk
        "host:80 ",         // trailing space
        " host:80",         // leading space
        "host:27850:1",     // a second colon
        "::1:27850",        // IPv6 without brackets
        "[::1]",            // bracketed, no port
        "[::1]27850",       // no colon after the bracket
        "[::1]:80x",        // trailing junk
        "[::1:80",          // no closing bracket
        "[]:80",            // empty brackets
        "[not-v6]:80",      // a name in brackets
        "300.1.1.1:80",     // not an IPv4 address
        "1.2.3:80",         // not an IPv4 address either
        "bad_host:80",      // not a host name
        "-host:80",         // label starting with a hyphen
        "a..b:80",          // empty label
        "host.:80",         // empty last label
    };
    for (const char* text : cases) {
        Address address{"untouched", 7};
        std::string error;
        EXPECT_FALSE(NetworkConfig::Parse(text, address, error)) << '"' << text << '"';
        EXPECT_NE(error.find('"' + std::string(text) + '"'), std::string::npos) << error;
        EXPECT_EQ(address, (Address{"untouched", 7})) << "a refused value changes nothing";
    }
}

// One client, TORVEX_SERVER unset unless a test sets it.
class NetworkConfigSource : public ::testing::Test {
protected:
    void SetUp() override { unsetenv(NetworkConfig::kServerVariable); }
    void TearDown() override { unsetenv(NetworkConfig::kServerVariable); }
    // An assets folder of the test's own that holds only config/network.json with `json`.
    void UseFile(const std::string& json) {
        std::filesystem::create_directories(assets.path() / "config");
        std::ofstream(assets.path() / "config" / "network.json") << json;
        engine::Resources::SetRoot(assets.path().string());
    }

    test::ClientHarness clients{1};
    test::TempFolder assets{"network-config"};
};

TEST_F(NetworkConfigSource, TheShippedFileNamesTheLocalServerAndApplyingItSetsTheEngine) {
    Address address;
    std::string error;
    ASSERT_TRUE(NetworkConfig::Configured(address, error)) << error;
    EXPECT_EQ(address, (Address{"127.0.0.1", 27850}));

    NetworkConfig::Apply(Address{"rooms.example.org", 4000});
    EXPECT_EQ(engine::net::Network::settings().host, "rooms.example.org");
    EXPECT_EQ(engine::net::Network::settings().port, 4000);
}

TEST_F(NetworkConfigSource, TheEnvironmentOverridesTheFile) {
    UseFile(R"({ "host": "10.0.0.1", "port": 1234 })");
    setenv(NetworkConfig::kServerVariable, "[::1]:5555", 1);
    Address address;
    std::string error;
    ASSERT_TRUE(NetworkConfig::Configured(address, error)) << error;
    EXPECT_EQ(address, (Address{"::1", 5555}));

    setenv(NetworkConfig::kServerVariable, "10.0.0.2:99999", 1);
    EXPECT_FALSE(NetworkConfig::Configured(address, error));
    EXPECT_NE(error.find("TORVEX_SERVER"), std::string::npos) << error;
    EXPECT_NE(error.find("10.0.0.2:99999"), std::string::npos) << error;
    EXPECT_EQ(address, (Address{"::1", 5555}));

    unsetenv(NetworkConfig::kServerVariable);
    ASSERT_TRUE(NetworkConfig::Configured(address, error)) << error;
    EXPECT_EQ(address, (Address{"10.0.0.1", 1234}));
}

TEST_F(NetworkConfigSource, AMalformedFileValueIsAnErrorNamingTheFile) {
    const char* files[] = {
        R"({ "host": "127.0.0.1", "port": 0 })",
        R"({ "host": "127.0.0.1", "port": 70000 })",
        R"({ "host": "", "port": 27850 })",
        R"({ "host": "no such host!", "port": 27850 })",
        R"({ "host": "127.0.0.1", "port": "27850" })",
        R"({ "host": "127.0.0.1" })",
        R"({ "host": "127.0.0.1", )",
    };
    for (const char* json : files) {
        UseFile(json);
        engine::Resources::UnloadAll();   // each case reads its own file
        Address address{"untouched", 7};
        std::string error;
        EXPECT_FALSE(NetworkConfig::Configured(address, error)) << json;
        EXPECT_NE(error.find("network.json"), std::string::npos) << json << " -> " << error;
        EXPECT_EQ(address, (Address{"untouched", 7}));
    }
}

TEST_F(NetworkConfigSource, AFileHoldsAnIPv6HostWithoutBrackets) {
    UseFile(R"({ "host": "fe80::1", "port": 27850 })");
    Address address;
    std::string error;
    ASSERT_TRUE(NetworkConfig::Configured(address, error)) << error;
    EXPECT_EQ(address, (Address{"fe80::1", 27850}));
}

}  // namespace
