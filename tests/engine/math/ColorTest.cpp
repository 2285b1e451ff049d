/*
 * Checks how colours are parsed from hex, written back as hex, blended and multiplied. Parsing
 * yields an optional, so malformed text shows up as an empty result and not as some default
 * colour.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Color, FromHexReadsOpaqueAndAlphaForms) {
    const auto orange = Color::FromHex("#FF8000");
    ASSERT_TRUE(orange.has_value());
    // 0x80 is 128, hence 128/255 and not 0.5; six digits leave alpha at 1.
    EXPECT_EQ(*orange, Color(1.f, 128.f / 255.f, 0.f, 1.f));
    const auto translucent = Color::FromHex("#11223344");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_EQ(*translucent, Color(0x11 / 255.f, 0x22 / 255.f, 0x33 / 255.f, 0x44 / 255.f));
}

TEST(Color, HexRoundTripsInLowercase) {
    for (const std::string hex : {"#000000", "#ffffff", "#ff8000", "#0a0b0c", "#7f8081", "#abcdef"}) {
        const auto color = Color::FromHex(hex);
        ASSERT_TRUE(color.has_value()) << hex;
        EXPECT_EQ(color->ToHex(), hex);
    }
    EXPECT_EQ(Color::FromHex("#ABCDEF")->ToHex(), "#abcdef");
    EXPECT_EQ(Color::FromHex("#12345678")->ToHexWithAlpha(), "#12345678");
}

TEST(Color, ToHexClampsAndRounds) {
    // 2 clamps to ff and -1 to 00, while 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(Color(2.f, -1.f, 0.5f).ToHex(), "#ff0080");
    EXPECT_EQ(Color::red.ToHex(), "#ff0000");
    EXPECT_EQ(Color::clear.ToHexWithAlpha(), "#00000000");
}

TEST(Color, MalformedHexIsRejected) {
    // Covers wrong digit counts (4, 7 and 10), stray whitespace and a minus sign, which a general
    // number parser could accept.
    for (const char* bad : {"", "#", "ff0000", "#ff00", "#ff00000", "#gg0000", "#ff0000ff00", " #ff0000", "#ff 000",
                            "#-10000", "#ff0000\n", "##ff0000"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(Color, LerpClampsAndMultiplyTints) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.f), Color::white);
    // Multiplication works per component, alpha included, so white leaves a tint unchanged.
    EXPECT_EQ(Color::white * Color(0.2f, 0.4f, 0.6f, 0.8f), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_NE(Color::red, Color::magenta);
}

}  // namespace
}  // namespace engine
