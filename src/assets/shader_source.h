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
#include <string_view>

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

// Line ends as GLSL counts them: a line feed, a carriage return, or the two
// together (either way round) as one. The length of the one at p (0, 1 or 2),
// and how many text holds.
std::size_t lineEndLength(std::string_view text, std::size_t p);
int lineEnds(std::string_view text);

// The line of the file (1 for the first) on which the byte at offset lies.
int lineOfOffset(const char* text, std::size_t offset);

// A stage with lines of its own put in after its "#version" directive (or at
// its start when it has none): the driver gets one string, head, then the
// inserted lines, then the rest of the stage, and no "#line" directive, since
// drivers disagree on how "#line" numbers the line after it. The log's
// positions are taken back to the stage's own lines with fileLineOf.
//
// The "#version" directive is the stage's first token: blanks, line ends and
// comments of both kinds may come before it (and after it on its line); a
// "#version" inside a comment or after other text does not count.
struct StageSplice {
    std::size_t headLength;  // bytes of the stage before the insertion
    std::string inserted;    // the lines, after a line end when "#version" ended the stage
    int firstInsertedLine;   // the line of the source on which the first inserted line lies
    int insertedLines;       // how many lines the insertion adds
};
// lines: complete lines ("#define X\n"; a missing last line end is added),
// none when empty; each goes in with a CR LF end. stage holds length bytes.
StageSplice spliceStage(const char* stage, std::size_t length, const std::string& lines);

// The source the driver compiles: the stage with the splice's lines in it.
std::string splicedSource(const char* stage, std::size_t length, const StageSplice& splice);

// Where the lines of a compiled source lie in the program file: the file's
// line on which the stage begins, and the lines put in (none: 0 and 0).
struct StageLines {
    int firstLine;
    int firstInsertedLine;
    int insertedLines;
};
StageLines stageLines(int firstLine, const StageSplice& splice);

// The file's line of a line of the compiled source: the inserted lines count
// as the line before them (the "#version" line), or the stage's first line.
long long fileLineOf(const StageLines& stage, long long sourceLine);
