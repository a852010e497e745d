// Reader of uncompressed TGA files from bytes in memory, platform-free.
//
// Accepted: true-colour files (image type 2) of 8 (grey), 24 or 32 bits per
// pixel, and colour-mapped files (image type 1, colour-map type 1) with 8-bit
// indices into a map of 15-, 16-, 24- or 32-bit entries. Refused: every other
// depth and type (16-bit true colour, type 3 greyscale, the run-length types)
// and images larger than TGA_MAX_PIXELS. Rows may be stored bottom-up or top
// down (descriptor bit 5) and pixels left to right or right to left (bit 4);
// the result is always upright. Bytes missing from a short file read as zero.
#pragma once

#include <cstddef>
#include <cstdint>

// 4096 x 4096 pixels: a 64 MiB image at 32 bits per pixel.
const std::uint64_t TGA_MAX_PIXELS = 4096ull * 4096ull;
const int TGA_HEADER_SIZE = 18;

// What the header says, checked, with the offsets of the parts of the file.
struct TgaInfo {
    int width;
    int height;
    int bytesPerPixel;   // of the stored pixels (1 for colour-map indices)
    bool topDown;        // descriptor bit 5: first stored row is the top row
    bool rightToLeft;    // descriptor bit 4: first stored pixel is the right one
    bool colorMapped;    // image type 1: pixels are indices into the colour map
    int colorMapFirst;   // index of the first stored map entry
    int colorMapLength;  // number of stored map entries
    int colorMapEntryBits;
    std::size_t colorMapOffset;
    std::size_t pixelOffset;
    std::size_t fileSize;  // end of the pixel data: the bytes the reader uses
};

// Reads the header from the first bytes of a file (missing bytes read as
// zero); false when the file is one the reader refuses.
bool readTgaHeader(const unsigned char* data, std::size_t size, TgaInfo& info);

// Writes the image as 32-bit pixels (blue, green, red, alpha), top row first,
// into destination: info.width * info.height * 4 bytes. data and size are the
// whole file, info what readTgaHeader found in it.
void decodeTga(const unsigned char* data, std::size_t size, const TgaInfo& info,
               unsigned char* destination);
