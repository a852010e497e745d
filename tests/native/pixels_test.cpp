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

// Each channel on its own: (top-left, top-right, bottom-left, bottom-right)
// to the rounded mean of the rounded row means. The first two tell this
// rounding from a mean of all four (0) and from columns first (2).
TEST(Pixels, HalvingRoundsRowPairsThenTheirMean)
{
    const Bytes topLeft = {0, 0, 255, 10}, topRight = {0, 0, 255, 20};
    const Bytes bottomLeft = {1, 0, 255, 30}, bottomRight = {3, 1, 254, 41};
    Bytes square;
    for (const Bytes* pixel : {&topLeft, &topRight, &bottomLeft, &bottomRight})
        square.insert(square.end(), pixel->begin(), pixel->end());
    Bytes half(4, 0xCD);
    halvePixels(half.data(), square.data(), 2, 2);
    EXPECT_EQ(half, (Bytes{1, 1, 255, 26}));
}

// 4 x 2 gives 2 x 1 (blocks side by side); a side of 1 pairs a pixel with
// itself, so 1 x 2 and 2 x 1 each give the rounded mean of their two pixels.
TEST(Pixels, HalvingLayoutAndThinImages)
{
    const Bytes wide = {0, 0, 0, 0, 2, 2, 2, 2, 100, 100, 100, 100, 100, 100, 100, 100,
                        0, 0, 0, 0, 2, 2, 2, 2, 50,  50,  50,  50,  51,  51,  51,  51};
    Bytes half(8, 0xCD);
    halvePixels(half.data(), wide.data(), 4, 2);
    EXPECT_EQ(half, (Bytes{1, 1, 1, 1, 76, 76, 76, 76}));

    const Bytes pair = {10, 20, 30, 40, 11, 20, 31, 255};
    for (int width : {1, 2}) {
        Bytes one(4, 0xCD);
        halvePixels(one.data(), pair.data(), width, 3 - width);
        EXPECT_EQ(one, (Bytes{11, 20, 31, 148})) << width;
    }
}

TEST(Pixels, PowersOfTwo)
{
    for (int value : {1, 2, 4, 512, 1 << 30})
        EXPECT_TRUE(isPowerOfTwo(value)) << value;
    for (int value : {0, -2, 3, 6, 384, 513})
        EXPECT_FALSE(isPowerOfTwo(value)) << value;
}

}  // namespace
