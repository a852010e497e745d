// The checks on content files' sizes and pixels.
#include "assets/content_checks.h"

#include <cstdio>

// Turns facts about a content file (its sections, byte counts and pixel sizes) into an empty
// string or the words for what is wrong, such as "is truncated (10 of 20 bytes)". The checks keep
// no state and do not call one another, so a caller may make them in the order that suits it. Two
// functions stand apart: sizeText words the sizes for fileSizeProblem, and readInPieces moves
// bytes through a callback and returns a count that shortReadProblem can judge.
std::string stageMarkerProblem(bool hasVertex, bool hasFragment)
{
    if (hasVertex || hasFragment)
        return std::string();
    return "has no [vert] or [frag] section";
}

std::string textureSizeProblem(int width, int height, int maxTextureSize)
{
    if (width <= maxTextureSize && height <= maxTextureSize)
        return std::string();
    return "is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than the driver's largest texture (" + std::to_string(maxTextureSize) + ")";
}

std::string truncationProblem(std::size_t fileSize, std::size_t expectedSize)
{
    if (fileSize >= expectedSize)
        return std::string();
    return "is truncated (" + std::to_string(fileSize) + " of " + std::to_string(expectedSize) + " bytes)";
}

namespace {
// Bytes in the unit that reads best: "512 bytes", "3 KB", "1.5 MB".
std::string sizeText(unsigned long long bytes)
{
    char text[32];
    // Kilobytes are cut down by the shift, so 2047 bytes read "1 KB"; megabytes are rounded to one
    // decimal.
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%llu bytes", bytes);
    else if (bytes < (1ull << 20))
        std::snprintf(text, sizeof text, "%llu KB", bytes >> 10);
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / double(1ull << 20));
    std::string result = text;
    const std::size_t point = result.find(".0 MB");
    if (point != std::string::npos)
        result.erase(point, 2);
    return result;
}
} // namespace

std::string fileSizeProblem(unsigned long long size, unsigned long long limit, const char* kind)
{
    // A size equal to the limit passes. With a limit of 1048576, a size of 1048577 would also
    // print as "1 MB", so the message gives it as "1048577 bytes".
    if (size <= limit)
        return std::string();
    // Just over the limit, rounding would make both figures the same.
    const std::string sizeWords = sizeText(size) == sizeText(limit) ? std::to_string(size) + " bytes" : sizeText(size);
    return "is " + sizeWords + ", larger than the " + sizeText(limit) + " " + kind + " may be";
}

std::string shortReadProblem(unsigned long long read, unsigned long long expected)
{
    if (read >= expected)
        return std::string();
    return "could be read only in part (" + std::to_string(read) + " of " + std::to_string(expected) +
           " bytes); it may be being saved";
}

std::string emptyPictureProblem(unsigned long long fileSize, int width, int height)
{
    // Tested before the dimensions, so a caller that does not know them yet can pass 1 x 1 and
    // test for an empty file alone.
    if (fileSize == 0)
        return "is empty";
    if (width > 0 && height > 0)
        return std::string();
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels: a picture needs at least one";
}

unsigned long long readInPieces(char* destination, unsigned long long expected,
                                const std::function<unsigned long(char* at, unsigned long ask)>& read)
{
    const unsigned long PIECE = 1ul << 28;
    unsigned long long done = 0;
    while (done < expected) {
        // The cast cannot lose bits, as it is made only when less than 2^28 bytes remain.
        const unsigned long ask = expected - done < PIECE ? static_cast<unsigned long>(expected - done) : PIECE;
        const unsigned long got = read(destination + done, ask);
        if (got == 0)
            break;
        // Counting at most ask keeps done from passing expected, so expected - done cannot wrap
        // round.
        done += got < ask ? got : ask;
    }
    return done;
}
