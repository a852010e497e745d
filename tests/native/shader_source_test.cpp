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
         true, 15, "\nvoid main(){}\n", true, 14, "\nvoid main(){}"},
        {"only [frag]", "x\n[frag]F\n", false, 0, "", true, 1, "F"},
        {"only [vert]: runs to the end", "x[vert]V\n", true, -8, "V\n", false, 0, ""},
        {"[frag] before [vert]", "[frag]F[vert]V\n", true, -13, "V\n", true, 8, "F[vert]V"},
        {"adjacent markers", "[vert][frag]F\n", true, 0, "", true, 1, "F"},
        {"[frag] ends the file", "[vert]V[frag]", true, 1, "V", true, -1, ""},
        {"CRLF kept", "[vert]\r\nA\r\n[frag]\r\nB\r\n", true, 5, "\r\nA\r\n", true, 4, "\r\nB\r"},
        {"first occurrences", "[vert]a[vert]b[frag]c[frag]d\n", true, 8, "a[vert]b", true, 8,
         "c[frag]d"},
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

}  // namespace
