// Where the two stages of a single-file GLSL program lie in its bytes, and
// how a stage is handed to the driver with extra lines.
//
// "[vert]" introduces the vertex shader and "[frag]" the fragment shader,
// each found at its first occurrence. A stage begins right after its marker.
// The vertex length runs up to "[frag]"; when "[frag]" is missing or comes
// first it is negative, which OpenGL reads as "up to the terminating NUL",
// the end of the buffer. The fragment stage runs to the end of the file:
// trailing line ends are harmless to GLSL, and a file saved without a final
// line end keeps its closing brace.
#pragma once

#include <cstddef>
#include <string>

struct StageSpans {
    bool hasVertex;
    std::size_t vertexOffset;
    int vertexLength;
    bool hasFragment;
    std::size_t fragmentOffset;
    int fragmentLength;
};

const char* const VERTEX_MARKER = "[vert]";
const char* const FRAGMENT_MARKER = "[frag]";
const int MARKER_LENGTH = 6;

StageSpans findStageSpans(const char* text, std::size_t size);

// The line of the file (1 for the first) on which the byte at offset lies.
int lineOfOffset(const char* text, std::size_t offset);

// A stage with lines of its own put in after its "#version" line (or at its
// start when it has none): the driver gets head, then the inserted text, then
// the rest of the stage. The inserted text ends in a "#line" directive that
// gives the following line the number it has in the unchanged stage (as the
// stage's GLSL version counts), so the driver's log counts lines as it would
// without the insertion.
struct StageSplice {
    std::size_t headLength;  // bytes of the stage before the insertion
    std::string inserted;
};
// lines: complete lines ("#define X\n"), none when empty. stage holds length bytes.
StageSplice spliceStage(const char* stage, std::size_t length, const std::string& lines);
