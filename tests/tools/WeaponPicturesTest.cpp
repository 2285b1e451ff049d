// The weapons' icons and card pictures that tools/gen_weapon_pictures wrote into assets/Sprites/: one
// of each for every weapon definition, readable, of their size, and pictures rather than blank quads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset; the fallback is relative, so it depends on the
// working directory.
fs::path Assets() {
    const char* env = std::getenv("TORVEX_ASSETS");
    return env && *env ? fs::path(env) : fs::path("assets");   // the tests set TORVEX_ASSETS
}

struct Picture {
    int width = 0, height = 0;
    // Pixels with an alpha between the two, such as soft edges, are in neither count.
    int clear = 0, opaque = 0;   // pixels with alpha 0 and 255
    std::size_t colours = 0;     // distinct colours of the visible pixels
};

// Adds to the counts already in `picture`, so the caller must pass a fresh one. Returns false,
// with nothing to free, when the image can't be decoded.
bool Load(const fs::path& path, Picture& picture) {
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    // Asking for 4 channels gives every file the same layout; one without alpha comes back with
    // alpha 255 and so counts as opaque.
    unsigned char* p = stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!p) return false;
    std::set<std::uint32_t> colours;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* px = p + static_cast<std::size_t>(i) * 4;
        if (px[3] == 0) ++picture.clear;
        if (px[3] == 255) ++picture.opaque;
        // Packs a colour into one number, so (255, 128, 0) becomes 0xFF8000. Fully clear pixels
        // are left out, since the colour stored under them is never seen.
        if (px[3] > 0) colours.insert((px[0] << 16) | (px[1] << 8) | px[2]);
    }
    picture.colours = colours.size();
    stbi_image_free(p);
    return true;
}

}  // namespace

TEST(WeaponPictures, EveryWeaponHasAnIconAndACardPicture) {
    int weapons = 0;
    // Every entry of the folder has to be a JSON definition: a missing folder or a file that does
    // not parse throws and fails the test.
    for (const auto& entry : fs::directory_iterator(Assets() / "WeaponParams")) {
        std::ifstream in(entry.path());
        const auto definition = nlohmann::json::parse(in);
        const std::string id = definition.at("weaponId").get<std::string>();
        const std::string icon = definition.value("icon", "icon_" + id);
        ++weapons;

        Picture picture;
        ASSERT_TRUE(Load(Assets() / "Sprites" / (icon + ".png"), picture)) << icon;
        EXPECT_EQ(picture.width, 256) << icon;
        EXPECT_EQ(picture.height, 128) << icon;
        // An icon has 32768 pixels, so more than 8192 must be clear and more than 1638 fully
        // opaque.
        EXPECT_GT(picture.clear, picture.width * picture.height / 4) << icon << ": the ground is clear";
        EXPECT_GT(picture.opaque, picture.width * picture.height / 20) << icon << ": the weapon shows";
        EXPECT_GT(picture.colours, 8u) << icon << ": shaded, not one flat colour";

        // Without this reset the card's clear and opaque counts would start from the icon's.
        picture = {};
        ASSERT_TRUE(Load(Assets() / "Sprites" / ("card_" + id + ".png"), picture)) << id;
        EXPECT_EQ(picture.width, 320) << id;
        EXPECT_EQ(picture.height, 200) << id;
        EXPECT_EQ(picture.opaque, picture.width * picture.height) << id << ": a card is opaque";
        EXPECT_GT(picture.colours, 32u) << id;
    }
    // An empty folder would skip the loop and pass without a single check.
    EXPECT_GT(weapons, 0);
}
