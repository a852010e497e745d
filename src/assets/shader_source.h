// Where the two stages of a single-file GLSL program lie in its bytes.
//
// "[vert]" introduces the vertex shader and "[frag]" the fragment shader,
// each found at its first occurrence. A stage begins right after its marker.
// The vertex length runs up to "[frag]"; when "[frag]" is missing or comes
// first it is negative, which OpenGL reads as "up to the terminating NUL",
// the end of the buffer. The fragment length leaves out the file's last byte
// (the final line end); it is -1 when "[frag]" ends the file.
#pragma once

#include <cstddef>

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
