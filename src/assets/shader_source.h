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
#include <vector>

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

// A stage may take in the text of a shared file that lies beside its program
// file: a line that reads
//     #include "parallax_technique.glsl"
// (blanks may stand around "#"; a comment may follow) is replaced by that
// file's text before the driver sees the stage. The directive may stand in
// either stage, or in both, and more than once; every one in a program file
// names the same file. A shared file that has its own "[vert]" and "[frag]"
// markers gives each stage its own part, cut as a program file is; one
// without markers gives its whole text to both. A shared file includes
// nothing. The "#version" directive stays in the program file, before the
// first "#include", since the variants' lines go in after it.

// One "#include" line of a text, outside comments: "#" is the line's first
// token (blanks and comments closed on the line may stand before it).
struct IncludeLine {
    int line;               // the text's line, 1 for the first
    std::size_t start;      // the line's first byte
    std::size_t end;        // its line end (the text's end when it has none)
    std::size_t endLength;  // bytes of that line end: 0, 1 or 2
    bool quoted;            // a name in double quotes, then nothing but blanks and comments
    std::string name;       // the name between the quotes
};
std::vector<IncludeLine> findIncludeLines(std::string_view text);

// What a program file asks to take in: the shared file's name ("" when the
// file has no directive), the file's line of the first directive and the
// stages that hold one; problem says why a directive is refused ("line 5:
// ..."), and then name is "".
struct IncludeRequest {
    std::string name;
    int line;
    bool vertex;
    bool fragment;
    std::string problem;
};
// text and spans as read and cut; ownName is the program file's own name.
IncludeRequest findIncludeRequest(const std::string& text, const StageSpans& spans, const std::string& ownName);

// Why name may not be a shared file of the program file ownName ("" when it
// may): it must be a file name alone, in the program file's folder, and not
// the program file itself.
std::string includeNameProblem(const std::string& name, const std::string& ownName);

// The text of a shared file that one stage takes in.
struct SharedPart {
    bool present;           // false when the file's markers leave this stage without a part
    std::string_view text;
    int firstLine;          // the shared file's line on which the text begins
};
SharedPart sharedPart(const std::string& shared, const StageSpans& sharedSpans, bool vertex);

// Why the shared file, read and cut, cannot serve the request ("line 5:
// ..."; "" when it can): a stage that includes it finds no part of its own,
// or the file has an "#include" itself.
std::string sharedFileProblem(const IncludeRequest& request, const std::string& shared,
                              const StageSpans& sharedSpans);

// A run of a compiled source's lines that came from the shared file.
struct IncludedRun {
    int firstLine;        // its first line in the compiled source
    int lines;
    int sharedFirstLine;  // the shared file's line of its first line
};

// Where every line of a compiled stage lies: in the shared file for the
// runs it took in, in the program file (through the splice) elsewhere.
struct StageMap {
    StageMap(const StageLines& lines = StageLines{1, 0, 0}) : program(lines) {}
    StageLines program;
    std::string sharedName;  // "" when the stage took nothing in
    std::vector<IncludedRun> runs;
};
struct SourcePlace {
    bool shared;     // the line is the shared file's, not the program file's
    long long line;
};
SourcePlace placeOf(const StageMap& map, long long sourceLine);

// text with every "#include" line replaced by part's text (its last line end
// dropped: the directive's own line end follows); runs receive where.
std::string includeShared(std::string_view text, const SharedPart& part, std::vector<IncludedRun>& runs);

// The source the driver compiles for the stage of length bytes at stage,
// which begins on the program file's line firstLine: lines spliced in after
// its "#version" directive (spliceStage), then, when part is given, its
// "#include" lines replaced (includeShared); where receives where its lines
// lie, the shared file named sharedName.
std::string composeStage(const char* stage, std::size_t length, int firstLine, const std::string& lines,
                         const SharedPart* part, const std::string& sharedName, StageMap& where);
