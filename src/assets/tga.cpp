// The uncompressed TGA reader.
#include "assets/tga.h"

#include "assets/pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns the bytes of an uncompressed TGA file into upright 32-bit pixels. readTgaHeader checks the
// header and works out where the colour map and the pixels lie; decodeTga relies on that result
// without checking it again, so it needs a TgaInfo from a call that returned true. Both reach the
// file's bytes through copyAvailable, which is what lets a short file decode instead of being read
// past its end.
int read16(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

// Rounds up to whole bytes, so a 15-bit entry takes (15 + 7) / 8 = 2.
int entryBytes(int bits)
{
    return (bits + 7) / 8;
}

// Copies count bytes from offset of the file into destination, zero past its end.
void copyAvailable(unsigned char* destination, const unsigned char* data, std::size_t size,
                   std::size_t offset, std::size_t count)
{
    // An image of zero width has an empty row buffer whose pointer may be null, which memcpy and
    // memset must not be given.
    if (count == 0)
        return;
    // The comparison comes first because size - offset is unsigned and would wrap. With size 20,
    // offset 18 and count 4, two bytes are copied and two zeroed.
    const std::size_t available = offset < size ? std::min(count, size - offset) : 0;
    if (available)
        std::memcpy(destination, data + offset, available);
    std::memset(destination + available, 0, count - available);
}

// 256 entries of 32-bit pixels; indices the file's map does not cover are opaque black.
std::vector<unsigned char> readColorMap(const unsigned char* data, std::size_t size, const TgaInfo& info)
{
    std::vector<unsigned char> palette(256 * 4, 0);
    for (int i = 0; i < 256; ++i)
        palette[i * 4 + 3] = 255;
    const int bytes = entryBytes(info.colorMapEntryBits);
    unsigned char entry[4];
    // Entries that would land past index 255 are dropped, since an 8-bit pixel cannot name them.
    for (int k = 0; k < info.colorMapLength && info.colorMapFirst + k < 256; ++k) {
        copyAvailable(entry, data, size, info.colorMapOffset + std::size_t(k) * bytes, bytes);
        unsigned char* pixel = &palette[std::size_t(info.colorMapFirst + k) * 4];
        if (bytes == 2) {
            // 5 bits each of red, green, blue (high to low), widened to 8 bits.
            const int value = read16(entry);
            const int channels[3] = {value & 31, (value >> 5) & 31, (value >> 10) & 31};
            // Repeating the top bits at the bottom makes 31 become 248 | 7 = 255 instead of 248.
            // Alpha keeps its 255.
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>((channels[c] << 3) | (channels[c] >> 2));
        } else {
            copyPixels(pixel, entry, 1, 1, bytes);
        }
    }
    return palette;
}

}  // namespace

bool readTgaHeader(const unsigned char* data, std::size_t size, TgaInfo& info)
{
    unsigned char header[TGA_HEADER_SIZE] = {};
    copyAvailable(header, data, size, 0, TGA_HEADER_SIZE);
    const int idLength = header[0];
    const int colorMapType = header[1];
    const int imageType = header[2];
    const int depth = header[16];
    const int descriptor = header[17];

    // Fields are filled before the checks, so after a false return they are partly set and the
    // offsets are still 0.
    info = TgaInfo();
    info.width = read16(header + 12);
    info.height = read16(header + 14);
    info.bytesPerPixel = depth / 8;
    info.topDown = (descriptor & 0x20) != 0;
    info.rightToLeft = (descriptor & 0x10) != 0;
    info.colorMapped = imageType == 1;
    info.colorMapFirst = read16(header + 3);
    // The length counts for true-colour files too, so that pixelOffset skips a map they carry but
    // do not use.
    info.colorMapLength = colorMapType == 1 ? read16(header + 5) : 0;
    info.colorMapEntryBits = header[7];

    if (imageType == 2) {
        if (depth != 8 && depth != 24 && depth != 32)
            return false;
    } else if (imageType == 1) {
        const int bits = info.colorMapEntryBits;
        if (colorMapType != 1 || depth != 8 || (bits != 15 && bits != 16 && bits != 24 && bits != 32))
            return false;
    } else {
        return false;
    }
    // Widened before multiplying, because 65535 x 65535 does not fit in a 32-bit int.
    const std::uint64_t pixels = std::uint64_t(info.width) * std::uint64_t(info.height);
    if (pixels > TGA_MAX_PIXELS)
        return false;

    info.colorMapOffset = TGA_HEADER_SIZE + std::size_t(idLength);
    info.pixelOffset = info.colorMapOffset +
                       std::size_t(info.colorMapLength) * entryBytes(info.colorMapEntryBits);
    info.fileSize = info.pixelOffset + std::size_t(pixels) * info.bytesPerPixel;
    return true;
}

void decodeTga(const unsigned char* data, std::size_t size, const TgaInfo& info,
               unsigned char* destination)
{
    const std::vector<unsigned char> palette =
        info.colorMapped ? readColorMap(data, size, info) : std::vector<unsigned char>();
    const std::size_t rowBytes = std::size_t(info.width) * info.bytesPerPixel;
    std::vector<unsigned char> row(rowBytes);
    for (int i = 0; i < info.height; ++i) {
        copyAvailable(row.data(), data, size, info.pixelOffset + i * rowBytes, rowBytes);
        const int target = info.topDown ? i : info.height - 1 - i;
        unsigned char* out = destination + std::size_t(target) * info.width * 4;
        if (info.colorMapped) {
            // The index needs no bounds check: the palette has 256 entries however few the file
            // stored.
            for (int x = 0; x < info.width; ++x)
                std::memcpy(out + std::size_t(x) * 4, &palette[std::size_t(row[x]) * 4], 4);
        } else {
            copyPixels(out, row.data(), info.width, 1, info.bytesPerPixel);
        }
        if (info.rightToLeft)
            mirrorRow(out, info.width);
    }
}
