#include "assets/shader_source.h"

#include <algorithm>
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
        spans.fragmentLength = static_cast<int>(static_cast<long long>(size) - (f + MARKER_LENGTH));
    }
    return spans;
}

int lineOfOffset(const char* text, std::size_t offset)
{
    return 1 + static_cast<int>(std::count(text, text + offset, '\n'));
}

namespace {
// The first line that starts, after blanks, with "#version" (optionally
// "# version"): the offset just past its line feed (or the end of the
// stage) and its number; npos when the stage has none.
std::size_t afterVersionLine(std::string_view stage, int& version)
{
    std::size_t lineStart = 0;
    while (lineStart < stage.size()) {
        std::size_t lineEnd = stage.find('\n', lineStart);
        lineEnd = lineEnd == std::string_view::npos ? stage.size() : lineEnd + 1;
        std::size_t p = stage.find_first_not_of(" \t", lineStart);
        if (p < lineEnd && stage[p] == '#') {
            p = stage.find_first_not_of(" \t", p + 1);
            const std::size_t after = p + 7;
            if (p < lineEnd && stage.substr(p, 7) == "version" &&
                (after >= lineEnd || stage[after] == ' ' || stage[after] == '\t' || stage[after] == '\r' ||
                 stage[after] == '\n')) {
                version = 0;
                for (std::size_t d = stage.find_first_not_of(" \t", after);
                     d < lineEnd && stage[d] >= '0' && stage[d] <= '9' && version < 10000; ++d)
                    version = version * 10 + (stage[d] - '0');
                return lineEnd;
            }
        }
        lineStart = lineEnd;
    }
    return std::string_view::npos;
}
} // namespace

StageSplice spliceStage(const char* stage, std::size_t length, const std::string& lines)
{
    const std::string_view text(stage, length);
    StageSplice splice = {0, std::string()};
    if (lines.empty())
        return splice;
    int version = 110;  // a stage without "#version" is GLSL 1.10
    const std::size_t head = afterVersionLine(text, version);
    splice.headLength = head == std::string_view::npos ? 0 : head;
    splice.inserted = lines;
    // A "#version" line that ends the stage without a line feed needs one.
    if (splice.headLength > 0 && text[splice.headLength - 1] != '\n')
        splice.inserted.insert(0, "\n");
    // Before GLSL 3.30, "#line n" numbers the line after it n + 1; from 3.30
    // on, n (as the C preprocessor does).
    const int nextLine = lineOfOffset(stage, splice.headLength);
    splice.inserted += "#line " + std::to_string(version < 330 ? nextLine - 1 : nextLine) + "\n";
    return splice;
}
