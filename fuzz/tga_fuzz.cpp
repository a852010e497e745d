// Feeds arbitrary files to the TGA reader: the header check, then decoding.
#include "assets/tga.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TgaInfo info;
    if (!readTgaHeader(data, size, info))
        return 0;
    // Large images are legal but slow to fill; the arithmetic they take is the
    // same as for small ones.
    if (std::uint64_t(info.width) * info.height > (1u << 16))
        return 0;
    std::vector<unsigned char> image(std::size_t(info.width) * info.height * 4);
    decodeTga(data, size, info, image.data());
    return 0;
}
