// The platform-free part of a program file's reload: the file's text is cut
// into stages, each variant's defines are spliced in, a driver's log of the
// build is rewritten to the file's lines and put on the panel. Whatever the
// text and the log, nothing may crash, and every line the driver would
// compile must map back to the line of the file that holds the same text.
//
// Input: one byte choosing the variant, one the failed stage, then the
// program's text, then optionally "[log]" and the driver's log.
#include "assets/shader_log.h"
#include "assets/shader_source.h"
#include "content/messages.h"
#include "content/variants.h"
#include "display/panel_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The lines of text, without their ends, split as GLSL counts lines; the
// text after the last end counts.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + lineEndLength(text, end);
    }
}

// Splices the variant's lines into the stage at offset (length as OpenGL
// reads it) and checks what the driver would get against the stage.
StageLines spliceAndCheck(const std::string& text, std::size_t offset, int length, const std::string& defines)
{
    const char* stage = text.c_str() + offset;
    const std::size_t size = length < 0 ? std::strlen(stage) : std::size_t(length);
    check(offset + size <= text.size());
    const StageSplice splice = spliceStage(stage, size, defines);
    const std::string source = splicedSource(stage, size, splice);
    check(source.size() == size + splice.inserted.size());
    const StageLines where = stageLines(lineOfOffset(text.c_str(), offset), splice);

    const std::vector<std::string_view> stageText = linesOf(std::string_view(stage, size));
    const std::vector<std::string_view> compiled = linesOf(source);
    const std::vector<std::string_view> inserted = linesOf(defines);
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        const long long line = static_cast<long long>(i) + 1;
        const bool isInserted = where.insertedLines > 0 && line >= where.firstInsertedLine &&
                                line < where.firstInsertedLine + where.insertedLines;
        const long long stageLine = fileLineOf(where, line) - where.firstLine + 1;
        check(stageLine >= 1);
        if (isInserted) {
            check(compiled[i] == inserted[std::size_t(line - where.firstInsertedLine)]);
            continue;
        }
        // The empty text after a line feed that the splice added ends the source.
        if (i + 1 == compiled.size() && compiled[i].empty() && std::size_t(stageLine) > stageText.size())
            continue;
        check(std::size_t(stageLine) <= stageText.size());
        check(compiled[i] == stageText[std::size_t(stageLine - 1)]);
    }
    return where;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int variant = data[0] % VARIANT_COUNT;
    const ShaderStage failed = static_cast<ShaderStage>(data[1] % 3);
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t logAt = input.find("[log]");
    const std::string text(input.substr(0, logAt));
    const std::string log(logAt == std::string_view::npos ? std::string_view() : input.substr(logAt + 5));

    const StageSpans spans = findStageSpans(text.data(), text.size());
    const std::string defines = variantLines(variant);
    ProgramBuild build = {0, log, failed, StageLines{1, 0, 0}, StageLines{1, 0, 0}};
    if (spans.hasVertex)
        build.vertexLines = spliceAndCheck(text, spans.vertexOffset, spans.vertexLength, defines);
    if (spans.hasFragment)
        build.fragmentLines = spliceAndCheck(text, spans.fragmentOffset, spans.fragmentLength, defines);

    const std::vector<std::string> rewritten = rewriteBuildLog(build, CONTENT_FILES[CONTENT_DIR_PROGRAM].name);
    check(rewritten.size() <= log.size());
    const std::string box = joinLines(rewritten);

    // The panel: the failed-build line, the log, and a notice, as a reload leaves them.
    std::vector<MessageLine> lines = {{MESSAGE_ERROR, "failed to build for " + variantName(variant)}};
    for (const std::string& line : rewritten)
        lines.push_back(MessageLine{MESSAGE_ERROR, line});
    ContentMessages messages;
    messages.setProblems(CONTENT_DIR_PROGRAM, lines);
    messages.notice("Reloaded", 0.0);
    const std::vector<MessageLine> panel = messages.lines(1.0);
    check(panel.size() <= std::size_t(MAX_MESSAGE_LINES) && panel.back().text == "Reloaded");
    check(messages.hasProblems(CONTENT_DIR_PROGRAM));
    Glyph glyphs[GLYPH_COUNT] = {};
    for (int i = 0; i < GLYPH_COUNT; ++i)
        glyphs[i].advance = 1 + (i + static_cast<int>(size)) % 13;
    const std::vector<MessageLine> fitted = fitMessageLines(panel, glyphs, 400, MAX_MESSAGE_LINES);
    check(fitted.size() == panel.size());
    return 0;
}
