/*
 * Checks that typed assets are read from files below the test folder, that bad files give readable
 * errors, and when assets are unloaded. The sample asset names its fields in Read and counts its
 * own unloads, which the last test compares around a scene switch.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

// The initial values matter: a field absent from the file keeps them, as weight does in the first
// test.
struct Item : Asset {
    std::string title = "untitled";
    int price = 0;
    float weight = 1.f;
    bool rare = false;
    std::vector<int> tags;
    // Static, so that the count can be read after the instance is gone. It is shared between
    // tests, so a test must reset it before counting.
    static inline int unloads = 0;
    void Read(AssetReader& r) override {
        r.Field("title", title);
        r.Field("price", price);
        r.Field("weight", weight);
        r.Field("rare", rare);
        r.Field("tags", tags);
    }
    void OnDisable() override { ++unloads; }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TORVEX_TEST_ASSETS_DIR); }
    torvex::test::ClientHarness clients{1};
};

TEST_F(ResourcesTest, ReadsFieldsAndKeepsDefaultsForAbsentOnes) {
    auto sword = Resources::Load<Item>("Items/Sword");
    EXPECT_EQ(sword->title, "Sword");
    EXPECT_EQ(sword->price, 150);
    EXPECT_FLOAT_EQ(sword->weight, 1.f);
    EXPECT_EQ(sword->tags, (std::vector<int>{1, 2}));
    EXPECT_EQ(sword->name(), "Sword");
    EXPECT_EQ(Resources::Load<Item>("Items/Sword"), sword) << "one instance per file";
}

TEST_F(ResourcesTest, LoadAllReadsAFolderInFileNameOrder) {
    auto items = Resources::LoadAll<Item>("Items");
    // The count is exact, so another file in this folder would break the test.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->name(), "Shield");
    EXPECT_EQ(items[1]->name(), "Sword");
}

TEST_F(ResourcesTest, BrokenFilesAreClearErrorsNamingTheFile) {
    // Turns the outcome into text. A load that succeeds gives "no error", which makes the searches
    // below fail; an exception of another type escapes and fails the test.
    auto message = [](const char* path) {
        try {
            Resources::Load<Item>(path);
        } catch (const AssetError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message("Broken/NotJson").find("NotJson.json is not valid JSON"), std::string::npos);
    EXPECT_NE(message("Broken/WrongType").find("field \"price\" must be a whole number"), std::string::npos);
    EXPECT_NE(message("Broken/Missing").find("Missing.json is missing"), std::string::npos);
    EXPECT_NE(message("../outside").find("must not leave the assets folder"), std::string::npos);
}

TEST_F(ResourcesTest, UnreferencedAssetsAreUnloadedAfterASceneSwitch) {
    SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    Item::unloads = 0;
    // This variable is what keeps the sword referenced across the switch. Without it both assets
    // would go and the count would be 2.
    auto kept = Resources::Load<Item>("Items/Sword");
    Resources::Load<Item>("Items/Shield");   // released at once
    clients.Step();
    EXPECT_TRUE(Resources::IsLoaded("Items/Shield")) << "unloading waits for a scene switch";
    SceneManager::LoadScene("Empty");
    clients.Step();
    EXPECT_FALSE(Resources::IsLoaded("Items/Shield"));
    EXPECT_TRUE(Resources::IsLoaded("Items/Sword"));
    EXPECT_EQ(Item::unloads, 1);
}

}  // namespace
