// Cuts arbitrary buffers into stage sources and reads each stage the way
// OpenGL would: length bytes, or up to the terminating NUL when negative.
#include "assets/shader_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void touch(const std::string& buffer, std::size_t offset, int length)
{
    if (offset > buffer.size())
        std::abort();
    const char* source = buffer.c_str() + offset;
    const std::size_t count = length < 0 ? std::strlen(source) : std::size_t(length);
    if (offset + count > buffer.size())
        std::abort();
    volatile char sink = 0;
    for (std::size_t i = 0; i < count; ++i)
        sink = sink ^ source[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string buffer(reinterpret_cast<const char*>(data), size);
    const StageSpans spans = findStageSpans(buffer.data(), buffer.size());
    if (spans.hasVertex)
        touch(buffer, spans.vertexOffset, spans.vertexLength);
    if (spans.hasFragment)
        touch(buffer, spans.fragmentOffset, spans.fragmentLength);
    return 0;
}
