// The stage markers found in a program file and the lines spliced after #version.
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

std::size_t lineEndLength(std::string_view text, std::size_t p)
{
    if (p >= text.size() || (text[p] != '\n' && text[p] != '\r'))
        return 0;
    const bool pair = p + 1 < text.size() && (text[p + 1] == '\n' || text[p + 1] == '\r') && text[p + 1] != text[p];
    return pair ? 2 : 1;
}

int lineEnds(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = lineEndLength(text, i);
        if (end > 0) {
            ++count;
            i += end - 1;
        }
    }
    return count;
}

int lineOfOffset(const char* text, std::size_t offset)
{
    return 1 + lineEnds(std::string_view(text, offset));
}

namespace {
bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The offset past the comment that starts at p ("//" to the line end, which
// stays; "/*" to "*/", or the end when it is never closed); p when none does.
std::size_t pastComment(std::string_view text, std::size_t p)
{
    if (text.substr(p, 2) == "//") {
        const std::size_t end = text.find_first_of("\r\n", p);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text.substr(p, 2) == "/*") {
        const std::size_t end = text.find("*/", p + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return p;
}

// The offset past blanks and comments from p; line ends count as blanks
// only when acrossLines.
std::size_t pastBlanks(std::string_view text, std::size_t p, bool acrossLines)
{
    while (p < text.size()) {
        const char c = text[p];
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || (acrossLines && isLineEnd(c))) {
            ++p;
            continue;
        }
        const std::size_t next = pastComment(text, p);
        if (next == p)
            break;
        p = next;
    }
    return p;
}

// The offset just past the line end that ends the stage's "#version"
// directive (the end of the stage when none does), or npos when the stage's
// first token is not that directive. A block comment opened on the
// directive's line ends the line only where the comment closes.
std::size_t afterVersionDirective(std::string_view stage)
{
    std::size_t p = pastBlanks(stage, 0, true);
    if (p >= stage.size() || stage[p] != '#')
        return std::string_view::npos;
    p = pastBlanks(stage, p + 1, false);
    if (stage.substr(p, 7) != "version" || (p + 7 < stage.size() && isIdentifierChar(stage[p + 7])))
        return std::string_view::npos;
    p += 7;
    while (p < stage.size() && !isLineEnd(stage[p])) {
        const std::size_t next = pastComment(stage, p);
        p = next == p ? p + 1 : next;
    }
    return p + lineEndLength(stage, p);
}
} // namespace

StageSplice spliceStage(const char* stage, std::size_t length, const std::string& lines)
{
    const std::string_view text(stage, length);
    StageSplice splice = {0, std::string(), 0, 0};
    if (lines.empty())
        return splice;
    const std::size_t head = afterVersionDirective(text);
    splice.headLength = head == std::string_view::npos ? 0 : head;
    // Each inserted line ends in CR LF: a lone CR or LF would make one line
    // end with a stage text that starts with the other.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find_first_of("\r\n", start);
        end = end == std::string::npos ? lines.size() : end;
        splice.inserted.append(lines, start, end - start).append("\r\n");
        ++splice.insertedLines;
        start = end + lineEndLength(lines, end);
    }
    splice.firstInsertedLine = 1 + lineEnds(text.substr(0, splice.headLength));
    // A "#version" line that ends the stage without a line end needs one.
    if (splice.headLength > 0 && !isLineEnd(text[splice.headLength - 1])) {
        splice.inserted.insert(0, "\r\n");
        ++splice.firstInsertedLine;
    }
    return splice;
}

std::string splicedSource(const char* stage, std::size_t length, const StageSplice& splice)
{
    std::string source;
    source.reserve(length + splice.inserted.size());
    source.append(stage, splice.headLength);
    source += splice.inserted;
    source.append(stage + splice.headLength, length - splice.headLength);
    return source;
}

StageLines stageLines(int firstLine, const StageSplice& splice)
{
    return StageLines{firstLine, splice.firstInsertedLine, splice.insertedLines};
}

long long fileLineOf(const StageLines& stage, long long sourceLine)
{
    long long line = sourceLine;
    if (stage.insertedLines > 0 && sourceLine >= stage.firstInsertedLine) {
        if (sourceLine < stage.firstInsertedLine + stage.insertedLines)
            line = stage.firstInsertedLine > 1 ? stage.firstInsertedLine - 1 : 1;
        else
            line = sourceLine - stage.insertedLines;
    }
    return stage.firstLine + line - 1;
}
