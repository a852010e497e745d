/*
 * Checks how a shader file is cut into its vertex and fragment stages, how define lines are
 * spliced into a stage, and how a line of the spliced source is traced back to the file. Data
 * takes that same path: the spans give a stage's offset and length, the splice is computed from
 * the stage's text, and the line mapping needs the splice together with the file line on which the
 * stage starts. Line ends matter throughout, since LF, CR and the two-character pairs each count
 * as one.
 */
#include "assets/shader_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What OpenGL receives for one stage: a negative length reads up to a NUL.
std::string stageText(const std::string& buffer, std::size_t offset, int length)
{
    const char* source = buffer.c_str() + offset;
    // A length of zero or more copies exactly that many bytes, while a negative one stops at the
    // first NUL even if the buffer goes on.
    return length < 0 ? std::string(source) : std::string(source, length);
}

TEST(ShaderSource, CutsStagesAtTheMarkers)
{
    // Each vertex length is the position of [frag] minus the offset just after [vert], with a
    // missing [frag] counting as -1. In "x[vert]V\n" the stage starts at 7, so the length is -1 -
    // 7 = -8; in "[frag]F[vert]V\n" it is 0 - 13 = -13. Negative lengths are therefore expected
    // results, and mean that the source runs on to its NUL.
    const struct {
        const char* name;
        std::string file;
        bool hasVertex;
        int vertexLength;
        std::string vertex;
        bool hasFragment;
        int fragmentLength;
        std::string fragment;
    } cases[] = {
        {"header line, both markers", "// program\n[vert]\nvoid main(){}\n[frag]\nvoid main(){}\n",
         true, 15, "\nvoid main(){}\n", true, 15, "\nvoid main(){}\n"},
        {"no final line end: the brace stays", "[frag]\nvoid main(){}", false, 0, "", true, 14,
         "\nvoid main(){}"},
        {"only [frag]", "x\n[frag]F\n", false, 0, "", true, 2, "F\n"},
        {"only [vert]: runs to the end", "x[vert]V\n", true, -8, "V\n", false, 0, ""},
        {"[frag] before [vert]", "[frag]F[vert]V\n", true, -13, "V\n", true, 9, "F[vert]V\n"},
        {"adjacent markers", "[vert][frag]F\n", true, 0, "", true, 2, "F\n"},
        {"[frag] ends the file", "[vert]V[frag]", true, 1, "V", true, 0, ""},
        {"CRLF kept", "[vert]\r\nA\r\n[frag]\r\nB\r\n", true, 5, "\r\nA\r\n", true, 5, "\r\nB\r\n"},
        {"first occurrences", "[vert]a[vert]b[frag]c[frag]d\n", true, 8, "a[vert]b", true, 9,
         "c[frag]d\n"},
        {"markers are case-sensitive", "[VERT]a[Frag]b\n", false, 0, "", false, 0, ""},
        {"empty file", "", false, 0, "", false, 0, ""},
        {"a NUL ends a negative-length source", std::string("[vert]a\0b\n", 10), true, -7, "a",
         false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageSpans spans = findStageSpans(c.file.data(), c.file.size());
        EXPECT_EQ(spans.hasVertex, c.hasVertex);
        EXPECT_EQ(spans.hasFragment, c.hasFragment);
        // Offset and length are compared only for a stage that was found; the zeros and empty
        // texts in the other rows are fillers.
        if (c.hasVertex) {
            EXPECT_EQ(spans.vertexLength, c.vertexLength);
            EXPECT_EQ(stageText(c.file, spans.vertexOffset, spans.vertexLength), c.vertex);
        }
        if (c.hasFragment) {
            EXPECT_EQ(spans.fragmentLength, c.fragmentLength);
            EXPECT_EQ(stageText(c.file, spans.fragmentOffset, spans.fragmentLength), c.fragment);
        }
    }
}

// The lines of text, without their ends, split as GLSL counts lines; the
// text after the last end counts.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = lineEndLength(text, i);
        if (end > 0) {
            // Steps over the second character of a two-character end, so that CR LF doesn't open
            // two lines; the loop's own increment covers the first.
            i += end - 1;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

TEST(ShaderSource, DefinesGoInAfterTheRealVersionDirective)
{
    const struct {
        const char* name;
        std::string stage;
        std::string source;  // what the driver compiles
    } cases[] = {
        {"version on the stage's second line", "\n#version 110\nvoid main(){}\n",
         "\n#version 110\n#define X\r\nvoid main(){}\n"},
        {"comments of both kinds and blank lines first", "\n// a\n\n/* b\n c */\n  # version 120\nx\n",
         "\n// a\n\n/* b\n c */\n  # version 120\n#define X\r\nx\n"},
        {"a comment on the same line, before it", "\n/* note */ #version 110\nx\n",
         "\n/* note */ #version 110\n#define X\r\nx\n"},
        {"a comment after it that runs on", "#version 110 /* one\ntwo */ x\ny\n",
         "#version 110 /* one\ntwo */ x\n#define X\r\ny\n"},
        {"a version inside a block comment", "/*\n#version 110\n*/\nx\n", "#define X\r\n/*\n#version 110\n*/\nx\n"},
        {"a version after a line comment's text", "// #version 110\nx\n", "#define X\r\n// #version 110\nx\n"},
        {"no version: at the top", "\nvoid main(){}\n", "#define X\r\n\nvoid main(){}\n"},
        {"a version after code does not count", "x\n#version 110\n", "#define X\r\nx\n#version 110\n"},
        {"not a version directive", "#versions\n#extension x\n", "#define X\r\n#versions\n#extension x\n"},
        {"CRLF line ends", "\r\n#version 110\r\nx\r\n", "\r\n#version 110\r\n#define X\r\nx\r\n"},
        {"LF CR line ends", "\n\r#version 110\n\rx\n\r", "\n\r#version 110\n\r#define X\r\nx\n\r"},
        {"carriage returns alone end lines too", "// a\r#version 110 // b\rx\r", "// a\r#version 110 // b\r#define X\r\nx\r"},
        {"version ends the stage", "\n#version 110", "\n#version 110\r\n#define X\r\n"},
        {"a stage text that starts with a carriage return", "\rx\n", "#define X\r\n\rx\n"},
        {"an unclosed comment", "/* x\n#version 110\n", "#define X\r\n/* x\n#version 110\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The define is passed with LF but expected with CR LF. A lone LF in front of a stage that
        // starts with CR would pair with it into a single line end, and the lines after it would
        // be counted one short.
        const StageSplice splice = spliceStage(c.stage.data(), c.stage.size(), "#define X\n");
        const std::string source = splicedSource(c.stage.data(), c.stage.size(), splice);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(splice.insertedLines, 1);
        // Every line of the source but the inserted one maps back to the
        // stage's line that holds the same text (the stage starts on line 10).
        const StageLines where = stageLines(10, splice);
        const std::vector<std::string> stage = linesOf(c.stage), compiled = linesOf(source);
        for (int line = 1; line <= static_cast<int>(compiled.size()); ++line) {
            SCOPED_TRACE(line);
            // A source that ends in a line end leaves one empty entry at the back, which is no
            // line of its own to map.
            if (line == static_cast<int>(compiled.size()) && compiled.back().empty())
                break;  // the empty text after the last line feed
            const long long fileLine = fileLineOf(where, line);
            ASSERT_GE(fileLine, 10);
            ASSERT_LT(fileLine - 10, static_cast<long long>(stage.size()));
            if (compiled[line - 1] == "#define X")
                EXPECT_EQ(line, splice.firstInsertedLine);
            else
                EXPECT_EQ(compiled[line - 1], stage[std::size_t(fileLine - 10)]);
        }
    }
    // No lines: nothing spliced, the lines are the stage's.
    const StageSplice none = spliceStage("#version 110\n", 13, "");
    EXPECT_EQ(none.headLength, 0u);
    EXPECT_EQ(none.inserted, "");
    EXPECT_EQ(fileLineOf(stageLines(5, none), 3), 7);
}

TEST(ShaderSource, SeveralInsertedLinesCountAsTheVersionLine)
{
    // Two defines after "#version" on the stage's line 2, the stage from the file's line 4.
    const std::string stage = "\n#version 110\nx\ny\n";
    // The second define has no line end of its own and must still be given one, or the stage's "x"
    // would run on behind it.
    const StageSplice splice = spliceStage(stage.data(), stage.size(), "#define A\n#define B");
    EXPECT_EQ(splicedSource(stage.data(), stage.size(), splice), "\n#version 110\n#define A\r\n#define B\r\nx\ny\n");
    const StageLines where = stageLines(4, splice);
    const long long expected[] = {4, 5, 5, 5, 6, 7};
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(fileLineOf(where, line), expected[line - 1]) << line;
    // Inserted at the top, they count as the stage's first line.
    const StageSplice top = spliceStage("x\n", 2, "#define A\n");
    EXPECT_EQ(fileLineOf(stageLines(4, top), 1), 4);
    EXPECT_EQ(fileLineOf(stageLines(4, top), 2), 4);
}

TEST(ShaderSource, StagesKnowTheirFirstLine)
{
    // A header, then the fragment marker on line 8, the file with CRLF line ends.
    const std::string file = "a\r\nb\r\n[vert]\r\nv\r\nv\r\nv\r\nv\r\n[frag]\r\nf\r\n";
    const StageSpans spans = findStageSpans(file.data(), file.size());
    EXPECT_EQ(lineOfOffset(file.data(), spans.vertexOffset), 3);
    EXPECT_EQ(lineOfOffset(file.data(), spans.fragmentOffset), 8);
    EXPECT_EQ(lineOfOffset(file.data(), 0), 1);
    // Line ends as GLSL counts them: LF, CR, and CR LF or LF CR as one.
    EXPECT_EQ(lineEnds("a\nb\rc\r\nd\n\re"), 4);
    // Pairs are formed from left to right and only from two different characters: CR, CR LF, LF
    // here, and LF, LF CR, CR in the next check.
    EXPECT_EQ(lineEnds("\r\r\n\n"), 3);
    EXPECT_EQ(lineEnds("\n\n\r\r"), 3);
    EXPECT_EQ(lineEnds(""), 0);
}

}  // namespace
