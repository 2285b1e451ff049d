/*
 * Loads the interface font and bakes it at several pixel sizes, checking which characters are
 * covered and when the atlas really changes. Load has to succeed before Prepare, and Prepare
 * returns true only when it altered the atlas, which is how a caller can tell that a rebuild
 * happened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/UiFontAtlas.h"

using engine::UiFontAtlas;

// The font file comes from fonts-dejavu-core (scripts/setup installs it); without a display or GL the
// atlas still rasterises on the CPU.
TEST(UiFontAtlas, CoversLatinCyrillicAndGreekAtTheSizesShown) {
    UiFontAtlas fonts;
    std::string problem;
    ASSERT_TRUE(fonts.Load(problem)) << problem;
    const std::vector<float> sizes{14.f, 30.f, 61.f};
    EXPECT_TRUE(fonts.Prepare(sizes));
    for (unsigned codepoint : {unsigned('A'), 0xE9u /* é */, 0x17Eu /* ž */, 0x416u /* Ж */, 0x451u /* ё */,
                               0x3A9u /* Ω */, 0x3ACu /* ά */, 0x2014u /* em dash */, 0x20ACu /* euro */})
        EXPECT_TRUE(fonts.Covers(codepoint)) << std::hex << codepoint;
    EXPECT_FALSE(fonts.Covers(0x4E2Du)) << "CJK is not baked";
    ASSERT_NE(fonts.FontFor(61.f), nullptr);
    // 61 is baked at 60 and 14 at 14, so the two must not share a font.
    EXPECT_NE(fonts.FontFor(61.f), fonts.FontFor(14.f));
    EXPECT_FALSE(fonts.Prepare(sizes)) << "sizes already baked change nothing";
}

TEST(UiFontAtlas, BakesWholePixelsUpTo32ThenStepsOf4) {
    const struct {
        float shown;
        // Above 32 the nearest multiple of 4 is taken: 33 gives 32, 35 gives 36, 61 gives 60.
        // Results stay within 6 to 256, which also catches negative sizes.
        int baked;
    } cases[] = {{14.f, 14}, {14.4f, 14}, {31.6f, 32}, {33.f, 32}, {35.f, 36}, {61.f, 60}, {1.f, 6}, {1e6f, 256}, {-5.f, 6}};
    for (const auto& c : cases) EXPECT_EQ(UiFontAtlas::BakedSize(c.shown), c.baked) << c.shown;
}

TEST(UiFontAtlas, TooManySizesStartAgainFromTheOnesInUseWithoutRebuildingEveryFrame) {
    UiFontAtlas fonts;
    std::string problem;
    ASSERT_TRUE(fonts.Load(problem)) << problem;
    std::vector<float> first;
    for (int i = 0; i < UiFontAtlas::kMaxSizes; ++i) first.push_back(static_cast<float>(10 + i));
    EXPECT_TRUE(fonts.Prepare(first));
    std::vector<float> many;
    // Four sizes over the limit, spaced by the baking step (40, 44, 48) so that neighbours do not
    // round to the same one.
    for (int i = 0; i < UiFontAtlas::kMaxSizes + 4; ++i) many.push_back(static_cast<float>(40 + 4 * i));
    EXPECT_TRUE(fonts.Prepare(many)) << "the atlas starts again";
    EXPECT_FALSE(fonts.Prepare(many)) << "the same too-many sizes keep the atlas as it is";
    EXPECT_NE(fonts.FontFor(many.back()), nullptr) << "sizes left out use the nearest baked one";
}
