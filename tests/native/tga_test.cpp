#include "assets/tga.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct ColorMap {
    int first = 0;
    int length = 0;
    int entryBits = 0;
    Bytes entries;
};

// An 18-byte header followed by the ID field, the colour map and the pixels.
Bytes makeTga(int imageType, int depth, int width, int height, int descriptor, const Bytes& pixels,
              const Bytes& id = Bytes(), const ColorMap& map = ColorMap())
{
    Bytes file = {static_cast<unsigned char>(id.size()),
                  static_cast<unsigned char>(map.length ? 1 : 0),
                  static_cast<unsigned char>(imageType),
                  static_cast<unsigned char>(map.first), static_cast<unsigned char>(map.first >> 8),
                  static_cast<unsigned char>(map.length), static_cast<unsigned char>(map.length >> 8),
                  static_cast<unsigned char>(map.entryBits),
                  0, 0, 0, 0,
                  static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
                  static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8),
                  static_cast<unsigned char>(depth), static_cast<unsigned char>(descriptor)};
    file.insert(file.end(), id.begin(), id.end());
    file.insert(file.end(), map.entries.begin(), map.entries.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// The decoded 32-bit pixels, or nothing when the file is refused.
bool decode(const Bytes& file, Bytes& image)
{
    TgaInfo info;
    if (!readTgaHeader(file.data(), file.size(), info))
        return false;
    image.assign(std::size_t(info.width) * info.height * 4, 0xCD);
    decodeTga(file.data(), file.size(), info, image.data());
    return true;
}

Bytes decoded(const Bytes& file)
{
    Bytes image;
    EXPECT_TRUE(decode(file, image));
    return image;
}

TEST(Tga, PixelFormatsKeepByteOrder)
{
    EXPECT_EQ(decoded(makeTga(2, 24, 1, 1, 0, {10, 20, 30})), (Bytes{10, 20, 30, 255}));
    EXPECT_EQ(decoded(makeTga(2, 32, 1, 1, 0, {10, 20, 30, 40})), (Bytes{10, 20, 30, 40}));
    EXPECT_EQ(decoded(makeTga(2, 8, 2, 1, 0, {7, 200})), (Bytes{7, 7, 7, 255, 200, 200, 200, 255}));
    EXPECT_EQ(decoded(makeTga(2, 32, 0, 3, 0, {})), Bytes());
}

// A 3 x 2 grey picture, top row 1 2 3 and bottom row 4 5 6, stored from each
// of the four corners, always comes out upright and unmirrored.
TEST(Tga, EveryOriginGivesTheSameImage)
{
    const Bytes expected = decoded(makeTga(2, 8, 3, 2, 0x20, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(expected, (Bytes{1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255,
                               4, 4, 4, 255, 5, 5, 5, 255, 6, 6, 6, 255}));
    const struct {
        int descriptor;
        Bytes stored;
    } origins[] = {
        {0x00, {4, 5, 6, 1, 2, 3}},  // bottom-left
        {0x10, {6, 5, 4, 3, 2, 1}},  // bottom-right
        {0x30, {3, 2, 1, 6, 5, 4}},  // top-right
        {0x28, {1, 2, 3, 4, 5, 6}},  // top-left with attribute bits set
    };
    for (const auto& origin : origins)
        EXPECT_EQ(decoded(makeTga(2, 8, 3, 2, origin.descriptor, origin.stored)), expected)
            << "descriptor " << origin.descriptor;
    // Right to left at 32 bits moves whole pixels.
    EXPECT_EQ(decoded(makeTga(2, 32, 2, 1, 0x30, {1, 2, 3, 4, 5, 6, 7, 8})),
              (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(Tga, IdFieldIsSkipped)
{
    EXPECT_EQ(decoded(makeTga(2, 24, 1, 1, 0, {10, 20, 30}, {99, 98, 97})), (Bytes{10, 20, 30, 255}));
}

TEST(Tga, RefusesOtherTypesAndDepths)
{
    const struct {
        int imageType;
        int depth;
        int entryBits;
    } refused[] = {
        {2, 16, 0}, {2, 15, 0}, {2, 0, 0},          // true colour at other depths
        {3, 8, 0},                                  // uncompressed greyscale
        {9, 8, 24}, {10, 24, 0}, {11, 8, 0},        // run-length encoded
        {0, 24, 0}, {1, 16, 24}, {1, 24, 24},       // no image; wide indices
        {1, 8, 8}, {1, 8, 0},                       // colour-map entries of no known size
    };
    for (const auto& r : refused) {
        ColorMap map;
        if (r.entryBits) {
            map.length = 1;
            map.entryBits = r.entryBits;
            map.entries.assign((r.entryBits + 7) / 8, 0);
        }
        Bytes image;
        EXPECT_FALSE(decode(makeTga(r.imageType, r.depth, 1, 1, 0, {0, 0, 0, 0}, Bytes(), map), image))
            << "type " << r.imageType << " depth " << r.depth << " entry bits " << r.entryBits;
    }
    // A colour-mapped type without a colour map.
    Bytes image;
    EXPECT_FALSE(decode(makeTga(1, 8, 1, 1, 0, {0}), image));
}

TEST(Tga, MissingBytesReadAsZero)
{
    // The second pixel of each file is cut short: its missing bytes are zero,
    // and it is opaque only when the file has no alpha.
    EXPECT_EQ(decoded(makeTga(2, 24, 2, 1, 0, {10, 20, 30, 40})),
              (Bytes{10, 20, 30, 255, 40, 0, 0, 255}));
    EXPECT_EQ(decoded(makeTga(2, 32, 2, 1, 0x20, {10, 20, 30, 40, 50})),
              (Bytes{10, 20, 30, 40, 50, 0, 0, 0}));
    // A bottom-up file that stops after its first stored row leaves the top row black.
    EXPECT_EQ(decoded(makeTga(2, 8, 1, 2, 0, {9})), (Bytes{0, 0, 0, 255, 9, 9, 9, 255}));
    // A header cut short has no pixel depth.
    Bytes image;
    const Bytes file = makeTga(2, 24, 1, 1, 0, {1, 2, 3});
    EXPECT_FALSE(decode(Bytes(file.begin(), file.begin() + 16), image));
    EXPECT_FALSE(decode(Bytes(), image));
}

TEST(Tga, OversizedImagesAreRefusedFromTheHeader)
{
    TgaInfo info;
    Bytes header = makeTga(2, 32, 4096, 4096, 0, {});
    ASSERT_TRUE(readTgaHeader(header.data(), header.size(), info));
    EXPECT_EQ(info.fileSize, 18u + 4096u * 4096u * 4u);
    for (const auto& size : {std::pair<int, int>(4097, 4096), {65535, 65535}, {4096, 65535}}) {
        header = makeTga(2, 8, size.first, size.second, 0, {});
        EXPECT_FALSE(readTgaHeader(header.data(), header.size(), info))
            << size.first << " x " << size.second;
    }
}

TEST(Tga, ColorMapIsApplied)
{
    // Entries for indices 1 and 2; index 0 and 5 lie outside the map and read as black.
    ColorMap map24{1, 2, 24, {1, 2, 3, 4, 5, 6}};
    EXPECT_EQ(decoded(makeTga(1, 8, 4, 1, 0, {2, 1, 0, 5}, {42}, map24)),
              (Bytes{4, 5, 6, 255, 1, 2, 3, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
    ColorMap map32{0, 1, 32, {1, 2, 3, 4}};
    EXPECT_EQ(decoded(makeTga(1, 8, 1, 1, 0, {0}, Bytes(), map32)), (Bytes{1, 2, 3, 4}));
    // 5 bits per channel, red high: pure red, and green at half.
    ColorMap map16{0, 2, 16, {0x00, 0x7C, 0x00, 0x02}};
    EXPECT_EQ(decoded(makeTga(1, 8, 2, 1, 0, {0, 1}, Bytes(), map16)),
              (Bytes{0, 0, 255, 255, 0, 132, 0, 255}));
    // A true-colour file may carry a colour map: its pixels follow the map.
    EXPECT_EQ(decoded(makeTga(2, 24, 1, 1, 0, {10, 20, 30}, Bytes(), map24)), (Bytes{10, 20, 30, 255}));
}

}  // namespace
