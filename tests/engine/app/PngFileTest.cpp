/*
 * Checks the PNG encoder and decoder by round trip, then feeds the decoder damaged copies of a
 * good file. Failures come back as an empty or false result with the reason in a string, which the
 * tests read as well.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/app/PngFile.h"

using engine::PngFile;
using engine::RgbImage;

namespace {

// Fills three bytes per pixel, row by row. The casts wrap at 256, so at x = 37 the red value 259
// becomes 3, and wide pictures still vary from pixel to pixel.
RgbImage Gradient(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                                     static_cast<std::uint8_t>((x + y) * 3)});
    return image;
}

}  // namespace

TEST(PngFile, WhatItWritesReadsBackPixelForPixel) {
    // The sizes cover a single pixel, a row of 111 bytes that is no multiple of four, and a larger
    // picture of 180000 bytes.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{300, 200}}) {
        const RgbImage image = Gradient(w, h);
        std::string problem;
        const auto back = PngFile::Decode(PngFile::Encode(image), problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->pixels, image.pixels) << w << "x" << h;
    }
}

TEST(PngFile, BrokenFilesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = PngFile::Encode(Gradient(8, 8));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
    std::vector<std::uint8_t> badSignature = good;
    badSignature[1] = 'X';
    std::vector<std::uint8_t> hugeChunk = good;
    // Byte 8 follows the signature and is the highest byte of the big-endian chunk length.
    hugeChunk[8] = 0x7F;   // the header chunk claims gigabytes
    std::vector<std::uint8_t> sixteenBit = good;
    // Skips the 8-byte signature, the chunk's length and type, then width and height, to reach the
    // bit depth.
    sixteenBit[8 + 8 + 8] = 16;
    const Case cases[] = {
        {"empty", {}},
        {"wrong signature", badSignature},
        {"cut short", truncated},
        {"chunk longer than the file", hugeChunk},
        {"16-bit samples", sixteenBit},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(PngFile::Decode(c.bytes, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

TEST(PngFile, WriteRefusesAPictureWhoseSizeDisagreesWithItsPixels) {
    RgbImage image = Gradient(4, 4);
    // A 4 by 4 picture needs 48 bytes, and this leaves 47.
    image.pixels.pop_back();
    std::string problem;
    EXPECT_FALSE(PngFile::Write(testing::TempDir() + "/never.png", image, problem));
    EXPECT_NE(problem.find("pixels"), std::string::npos);
    std::string readProblem;
    EXPECT_FALSE(PngFile::Read(testing::TempDir() + "/no-such-file.png", readProblem));
    EXPECT_NE(readProblem.find("missing"), std::string::npos);
}
