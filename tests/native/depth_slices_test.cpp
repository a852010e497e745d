#include "scene/depth_slices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {
// A depth value as a buffer of depthBits bits stores it, rounded or cut.
long long level(double depth, int depthBits, bool round)
{
    const double top = static_cast<double>((1LL << depthBits) - 1);
    return static_cast<long long>(round ? std::floor(depth * top + 0.5) : std::floor(depth * top));
}
} // namespace

// Frames draw the two passes of occlusion mapping (the first within [0, 0.5]
// of the range, the second within [0.5, 1]) over a few pixels of a buffer
// that is never cleared but when a slice says so. Whatever earlier frames left,
// every test must come out as in a buffer cleared each frame: the first pass
// always passes, the second fails exactly where the first drew this frame.
TEST(DepthSlices, EveryFrameTestsAsIfTheBufferWereCleared)
{
    for (int bits : {16, 24}) {
        for (bool round : {true, false}) {
            DepthSlices slices;
            std::mt19937 random(7);
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            std::vector<long long> buffer(8, 0);  // the content before the first frame: unknown
            int clears = 0;
            for (int frame = 0; frame < 2500; ++frame) {
                const int width = frame < 2000 ? 640 : 800;  // a new size late on
                if (frame == 2300) {  // the window's buffers were disturbed: their content lost
                    std::fill(buffer.begin(), buffer.end(), 0);
                    slices.forget();
                }
                const DepthSlice slice = slices.next(bits, width, 480);
                if (slice.clear) {
                    ++clears;
                    std::fill(buffer.begin(), buffer.end(), (1LL << bits) - 1);
                }
                ASSERT_EQ(slice.clear, frame == 0 || frame == 2000 || frame == 2300 || (bits == 16 && frame == 1024))
                    << bits << " bits, frame " << frame;
                std::vector<bool> firstDrew(buffer.size(), false);
                for (std::size_t p = 0; p < buffer.size(); ++p) {
                    if (unit(random) < 0.5)
                        continue;  // a pixel this frame leaves alone
                    const double passDepth = 0.5 * unit(random);
                    const long long z = level(depthInSlice(slice, passDepth), bits, round);
                    ASSERT_LT(z, buffer[p]) << "first pass, frame " << frame;
                    buffer[p] = z;
                    firstDrew[p] = true;
                }
                for (std::size_t p = 0; p < buffer.size(); ++p) {
                    const double passDepth = 0.5 + 0.5 * unit(random);
                    const long long z = level(depthInSlice(slice, passDepth), bits, round);
                    ASSERT_EQ(z < buffer[p], !firstDrew[p]) << "second pass, frame " << frame;
                    if (z < buffer[p])
                        buffer[p] = z;
                }
            }
            EXPECT_EQ(clears, bits == 16 ? 4 : 3);
        }
    }
}

// 16 bits gives 1024 slices, 24 bits 262144; a buffer of fewer bits clears
// every frame and takes the whole range, as the frame did before.
TEST(DepthSlices, SlicesAsManyAsTheBufferHolds)
{
    struct Case {
        int bits;
        int framesBetweenClears;
    };
    for (const Case& c : {Case{16, 1024}, Case{24, 262144}}) {
        DepthSlices slices;
        EXPECT_TRUE(slices.next(c.bits, 10, 10).clear);
        for (int frame = 1; frame < c.framesBetweenClears; ++frame)
            ASSERT_FALSE(slices.next(c.bits, 10, 10).clear) << c.bits << " bits, frame " << frame;
        EXPECT_TRUE(slices.next(c.bits, 10, 10).clear) << c.bits << " bits";
    }
    for (int bits : {0, 8, 15, 33}) {
        DepthSlices slices;
        for (int frame = 0; frame < 3; ++frame) {
            const DepthSlice slice = slices.next(bits, 10, 10);
            EXPECT_TRUE(slice.clear);
            EXPECT_EQ(slice.nearest, 0.0);
            EXPECT_EQ(slice.farthest, 1.0);
        }
    }
}
