// Conversions of 32-bit pixel rows: copies, luminance, flips, mirrors and the next mipmap level.
#include "assets/pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

// Works on pixel bytes in plain arrays and keeps no state between calls. Pixels are 4 bytes and
// rows have no padding, except that copyPixels also takes sources of 1 or 3 bytes a pixel and
// flipRows is told the length of its rows. Buffer sizes are not passed, so the caller must provide
// room for the whole result.
void copyPixels(unsigned char* destination, const unsigned char* source, int width, int height,
                int bytesPerPixel)
{
    if (!source || (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4))
        return;
    const size_t count = size_t(width) * size_t(height);
    if (bytesPerPixel == 4) {
        // With no pixels destination may be null, which memcpy must not be given even for a count
        // of 0.
        if (count)
            std::memcpy(destination, source, count * 4);
        return;
    }
    for (size_t i = 0; i < count; ++i, source += bytesPerPixel, destination += 4) {
        if (bytesPerPixel == 3) {
            destination[0] = source[0];
            destination[1] = source[1];
            destination[2] = source[2];
        } else {
            destination[0] = destination[1] = destination[2] = source[0];
        }
        destination[3] = 255;
    }
}

// The weights are single-precision constants and each term is rounded to single
// precision; the terms are summed and scaled in double precision. The weights
// add up to slightly less than 1, so white gives 254.
static unsigned char luminance(const unsigned char* pixel)
{
    const float g = float(pixel[1] / 255.0 * 0.7154f);
    const float b = float(pixel[0] / 255.0 * 0.0721f);
    const float r = float(pixel[2] / 255.0 * 0.2125f);
    // The cast drops the fraction: pure green gives 255 * 0.7154 = 182.4, stored as 182.
    return static_cast<unsigned char>(static_cast<int>(255.0 * (double(g) + b + r)));
}

void copyLuminance(unsigned char* destination, const unsigned char* pixels, int width, int height)
{
    if (!destination || height <= 0 || width <= 0)
        return;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        destination[i] = luminance(pixels + i * 4);
}

void flipRows(unsigned char* pixels, int height, int pitch)
{
    if (height <= 1 || pitch <= 0)
        return;
    // Rows are written back from a full copy, as writing in place would overwrite rows still to be
    // read. The price is a second buffer of height * pitch bytes.
    const std::vector<unsigned char> copy(pixels, pixels + size_t(height) * size_t(pitch));
    for (int i = 0; i < height; ++i)
        std::memcpy(pixels + size_t(i) * pitch, copy.data() + size_t(height - 1 - i) * pitch, pitch);
}

void mirrorRow(unsigned char* row, int width)
{
    // Swaps inwards from both ends: width 5 swaps 0 with 4 and 1 with 3, and pixel 2 stays. A
    // width of 0 or 1 swaps nothing.
    for (int left = 0, right = width - 1; left < right; ++left, --right)
        std::swap_ranges(row + size_t(left) * 4, row + size_t(left) * 4 + 4, row + size_t(right) * 4);
}

bool isPowerOfTwo(int value)
{
    // Subtracting 1 and masking clears the lowest set bit, which leaves 0 only if it was the only
    // one: 8 & 7 is 0, 12 & 11 is 8. Zero would pass the mask, hence the first test.
    return value > 0 && (value & (value - 1)) == 0;
}

void halvePixels(unsigned char* destination, const unsigned char* source, int width, int height)
{
    // An odd side loses its last column or row: width 5 gives 2 and reads columns 0 to 3.
    const int halfWidth = width > 1 ? width / 2 : 1;
    const int halfHeight = height > 1 ? height / 2 : 1;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < halfHeight; ++y) {
        const unsigned char* top = source + (height > 1 ? 2 * y : y) * pitch;
        const unsigned char* bottom = height > 1 ? top + pitch : top;
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t left = static_cast<std::size_t>(width > 1 ? 2 * x : x) * 4;
            const std::size_t right = width > 1 ? left + 4 : left;
            for (int c = 0; c < 4; ++c) {
                // Halves round up at both stages, so the order matters: 0 and 1 above 0 and 0 give
                // upper 1, lower 0 and a result of 1, where one rounded mean of the four would be
                // 0.
                const int upper = (top[left + c] + top[right + c] + 1) >> 1;
                const int lower = (bottom[left + c] + bottom[right + c] + 1) >> 1;
                *destination++ = static_cast<unsigned char>((upper + lower + 1) >> 1);
            }
        }
    }
}
