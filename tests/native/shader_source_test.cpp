#include "assets/shader_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What OpenGL receives for one stage: a negative length reads up to a NUL.
std::string stageText(const std::string& buffer, std::size_t offset, int length)
{
    const char* source = buffer.c_str() + offset;
    return length < 0 ? std::string(source) : std::string(source, length);
}

TEST(ShaderSource, CutsStagesAtTheMarkers)
{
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

TEST(ShaderSource, LinesGoInAfterTheVersionLine)
{
    const struct {
        const char* name;
        std::string stage;
        std::size_t head;      // bytes before the inserted lines
        std::string inserted;  // with the #line that follows them
    } cases[] = {
        // Before GLSL 3.30 "#line n" names the next line n + 1.
        {"version on the first line", "\n#version 110\nvoid main(){}\n", 14, "#define X\n#line 2\n"},
        {"comments and blanks first", "\n// a\n  # version 120\nx\n", 22, "#define X\n#line 3\n"},
        {"CRLF line ends", "\r\n#version 110\r\nx\r\n", 16, "#define X\n#line 2\n"},
        {"GLSL 3.30 counts as C does", "#version 330 core\nx\n", 18, "#define X\n#line 2\n"},
        {"no version line: at the start", "\nvoid main(){}\n", 0, "#define X\n#line 0\n"},
        {"version ends the stage", "\n#version 110", 13, "\n#define X\n#line 1\n"},
        {"not a version directive", "#versions\n#extension x\n", 0, "#define X\n#line 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageSplice splice = spliceStage(c.stage.data(), c.stage.size(), "#define X\n");
        EXPECT_EQ(splice.headLength, c.head);
        EXPECT_EQ(splice.inserted, c.inserted);
    }
    const StageSplice none = spliceStage("#version 110\n", 13, "");
    EXPECT_EQ(none.headLength, 0u);
    EXPECT_EQ(none.inserted, "");
}

TEST(ShaderSource, StagesKnowTheirFirstLine)
{
    // A header, then the fragment marker on line 8, the file with CRLF line ends.
    const std::string file = "a\r\nb\r\n[vert]\r\nv\r\nv\r\nv\r\nv\r\n[frag]\r\nf\r\n";
    const StageSpans spans = findStageSpans(file.data(), file.size());
    EXPECT_EQ(lineOfOffset(file.data(), spans.vertexOffset), 3);
    EXPECT_EQ(lineOfOffset(file.data(), spans.fragmentOffset), 8);
    EXPECT_EQ(lineOfOffset(file.data(), 0), 1);
}

}  // namespace
