#include "assets/shader_source.h"

#include <string_view>

StageSpans findStageSpans(const char* text, std::size_t size)
{
    const std::string_view buffer(text, size);
    const std::size_t vertex = buffer.find(VERTEX_MARKER);
    const std::size_t fragment = buffer.find(FRAGMENT_MARKER);
    // Offsets as signed 64-bit values; a missing marker counts as -1.
    const long long v = vertex == std::string_view::npos ? -1 : static_cast<long long>(vertex);
    const long long f = fragment == std::string_view::npos ? -1 : static_cast<long long>(fragment);

    StageSpans spans = {};
    spans.hasVertex = v >= 0;
    spans.hasFragment = f >= 0;
    if (spans.hasVertex) {
        spans.vertexOffset = std::size_t(v + MARKER_LENGTH);
        spans.vertexLength = static_cast<int>(f - (v + MARKER_LENGTH));
    }
    if (spans.hasFragment) {
        spans.fragmentOffset = std::size_t(f + MARKER_LENGTH);
        spans.fragmentLength = static_cast<int>(static_cast<long long>(size) - (f + MARKER_LENGTH) - 1);
    }
    return spans;
}
