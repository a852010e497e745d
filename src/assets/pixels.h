// Conversions of 32-bit images: 4 bytes per pixel (blue, green, red, alpha),
// rows top first. Platform-free: DibImage applies them to its bitmap bits.
#pragma once

// Converts height rows of width source pixels (rows top first, no padding) to
// 32-bit pixels in destination. 4 bytes per pixel are copied as they are;
// 3 (blue, green, red) get alpha 255; 1 (grey v) becomes (v, v, v, 255). Any
// other size, or a null source, copies nothing.
void copyPixels(unsigned char* destination, const unsigned char* source, int width, int height,
                int bytesPerPixel);

// One luminance byte per 32-bit pixel into destination (width * height bytes).
void copyLuminance(unsigned char* destination, const unsigned char* pixels, int width, int height);

// Reverses the order of height rows of pitch bytes in place.
void flipRows(unsigned char* pixels, int height, int pitch);

// Reverses the order of the width 32-bit pixels of one row in place.
void mirrorRow(unsigned char* row, int width);

// True for 1, 2, 4, 8 and so on.
bool isPowerOfTwo(int value);

// The next smaller mipmap level of a width x height 32-bit image (no row
// padding), width / 2 x height / 2 and at least 1 x 1, into destination. Each
// byte is the rounded mean of the rounded means of the two pixel pairs of its
// 2 x 2 block, taken row by row: the arithmetic with which Mesa's llvmpipe
// generates mipmaps, so the levels come out byte for byte the same. A side of
// 1 pairs each pixel with itself.
void halvePixels(unsigned char* destination, const unsigned char* source, int width, int height);
