// The front end's configuration files: a bad store address or slider range is a clear error naming
// the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "game/frontend/Settings.h"
#include "game/frontend/StoreLinks.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TempFolder.h"

using namespace torvex;

namespace {

// Returns the message of a refused file, or an empty string when it loads. Only AssetError is
// caught; any other exception fails the test.
template <class T>
std::string LoadError(const char* path, const std::string& json) {
    test::TempFolder folder("front-config");
    // Needed for "config/store": an output stream does not create missing folders.
    std::filesystem::create_directories(folder.path() / "config");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(folder.path() / (std::string(path) + ".json")) << json;
    test::ClientHarness clients(1);
    engine::Resources::SetRoot(folder.path().string());
    try {
        engine::Resources::Load<T>(path);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return {};
}

TEST(FrontEndConfig, ABadStoreAddressNamesTheFileAndTheField) {
    for (const char* json : {R"({})", R"({"webAddress": "ftp://x"})", R"({"webAddress": "https://x?y=1"})",
                             R"({"webAddress": "-https://x"})", R"({"webAddress": "https://x", "appScheme": "a b"})"}) {
        const std::string error = LoadError<StoreLinks>("config/store", json);
        EXPECT_NE(error.find("store.json"), std::string::npos) << json << ": " << error;
        // Either field will do, because the last row has a good address and a bad scheme.
        EXPECT_TRUE(error.find("webAddress") != std::string::npos || error.find("appScheme") != std::string::npos) << error;
    }
    // The counterpart: a plain address loads, and the app scheme may be left out.
    EXPECT_EQ(LoadError<StoreLinks>("config/store", R"({"webAddress": "https://x.example/"})"), "");
}

TEST(FrontEndConfig, ASliderRangeMustBeOrderedAndHoldItsDefault) {
    // The last two ranges are in order, so they are refused for leaving out the default.
    for (const char* json : {R"({"volumeRange": [1, 0]})", R"({"volumeRange": [0, 0.5]})",
                             R"({"touchSensitivityRange": [200, 300]})"}) {
        const std::string error = LoadError<Settings>("Settings", json);
        EXPECT_NE(error.find("Settings.json"), std::string::npos) << json << ": " << error;
        EXPECT_NE(error.find("Range"), std::string::npos) << error;
    }
}

}  // namespace
