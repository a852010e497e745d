#include "assets/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A 3 x 2 image of white, black, red / green, blue, grey 128 (blue, green,
// red, alpha) into a destination of exactly 6 bytes, rows top first.
TEST(Pixels, LuminanceWeightsAndLayout)
{
    const Bytes pixels = {255, 255, 255, 9, 0, 0, 0, 9,  0,   0,   255, 9,
                          0,   255, 0,   9, 255, 0, 0, 9, 128, 128, 128, 9};
    Bytes luminance(6, 0xCD);
    copyLuminance(luminance.data(), pixels.data(), 3, 2);
    EXPECT_EQ(luminance, (Bytes{254, 0, 54, 182, 18, 127}));
}

TEST(Pixels, FlipReversesRows)
{
    const Bytes original = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    Bytes pixels = original;
    flipRows(pixels.data(), 3, 4);
    EXPECT_EQ(pixels, (Bytes{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
    flipRows(pixels.data(), 3, 4);
    EXPECT_EQ(pixels, original);
    flipRows(pixels.data(), 1, 12);
    EXPECT_EQ(pixels, original);
}

TEST(Pixels, CopyPixelsIgnoresUnknownSizes)
{
    const Bytes source = {1, 2, 3, 4};
    Bytes image(4, 0xCD);
    copyPixels(image.data(), source.data(), 1, 1, 2);
    copyPixels(image.data(), nullptr, 1, 1, 4);
    EXPECT_EQ(image, Bytes(4, 0xCD));
}

}  // namespace
