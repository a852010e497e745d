/*
 * Tests the text handling between a shader file on disk and the source strings given to OpenGL.
 * findStageSpans cuts the file at its [vert] and [frag] markers, an #include may pull in one
 * shared file, and extra #define lines are spliced in behind the #version line. Since each step
 * shifts line numbers, the code also keeps maps that lead a compiled line back to the file and
 * line it came from. Many tests check text and map together, by looking up the mapped line and
 * comparing its content. Line ends may be LF, CR or either pair of the two throughout.
 */
#include "assets/shader_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What OpenGL receives for one stage: a negative length reads up to a NUL.
std::string stageText(const std::string& buffer, std::size_t offset, int length)
{
    // The negative form needs a terminating NUL, which c_str provides, so a stage that runs to the
    // end of the file can go without a count. A length of 0 or more is taken literally.
    const char* source = buffer.c_str() + offset;
    return length < 0 ? std::string(source) : std::string(source, length);
}

TEST(ShaderSource, CutsStagesAtTheMarkers)
{
    // The expected vertex lengths all fit one rule: the position of [frag], or -1 if there is
    // none, minus the start of the vertex text. In "x[vert]V\n" the text starts at 7, giving -1 -
    // 7 = -8; with [frag] at 0 and the text from 13 it is -13. A fragment always runs to the end
    // of the file and has its real length.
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
        // Offsets and lengths mean something only for a stage that was found; the zeros in the
        // table for a missing stage are fillers and are not compared.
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
    // Starting with one empty line keeps the rule that n line ends make n + 1 lines: "a\n" gives
    // "a" and an empty string, and an empty text gives one empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = lineEndLength(text, i);
        if (end > 0) {
            // A pair such as CR LF has length 2. The loop itself steps over one character, so only
            // the rest is added here; without this the second half would be counted as a further
            // line end.
            i += end - 1;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// A #version directive may be preceded only by blanks and comments, so the defines cannot simply
// go at the top. Each row gives a stage and the exact source expected; where no real directive is
// found, the lines do go first.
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
        // The line is passed with a plain LF but inserted with CR LF. That pair is complete in
        // itself, so a stage text that begins with CR cannot merge with it: LF followed by CR
        // would count as one line end and shift each line after it.
        const StageSplice splice = spliceStage(c.stage.data(), c.stage.size(), "#define X\n");
        const std::string source = splicedSource(c.stage.data(), c.stage.size(), splice);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(splice.insertedLines, 1);
        // Every line of the source but the inserted one maps back to the
        // stage's line that holds the same text (the stage starts on line 10).
        const StageLines where = stageLines(10, splice);
        // Both texts are split by the same rule, so the map can be checked by content and not by a
        // second table of expected numbers.
        const std::vector<std::string> stage = linesOf(c.stage), compiled = linesOf(source);
        for (int line = 1; line <= static_cast<int>(compiled.size()); ++line) {
            SCOPED_TRACE(line);
            if (line == static_cast<int>(compiled.size()) && compiled.back().empty())
                break;  // the empty text after the last line feed
            const long long fileLine = fileLineOf(where, line);
            ASSERT_GE(fileLine, 10);
            ASSERT_LT(fileLine - 10, static_cast<long long>(stage.size()));
            // The inserted line has no counterpart in the stage, so its position is checked
            // against the splice instead; it must still map to some line within the stage, as
            // asserted above.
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
    // The second define has no line end of its own here, yet the result closes it with CR LF;
    // otherwise the stage's next line would be glued to the directive.
    const StageSplice splice = spliceStage(stage.data(), stage.size(), "#define A\n#define B");
    EXPECT_EQ(splicedSource(stage.data(), stage.size(), splice), "\n#version 110\n#define A\r\n#define B\r\nx\ny\n");
    const StageLines where = stageLines(4, splice);
    const long long expected[] = {4, 5, 5, 5, 6, 7};
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(fileLineOf(where, line), expected[line - 1]) << line;
    // Inserted at the top, they count as the stage's first line.
    const StageSplice top = spliceStage("x\n", 2, "#define A\n");
    EXPECT_EQ(fileLineOf(stageLines(4, top), 1), 4);
    // The define and the x after it both give 4: lines inserted at the top have no line before
    // them, so they borrow the number of the first stage line.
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
    // Pairs are taken greedily from the left: CR, then CR LF, then LF makes 3. The next check
    // mirrors it as LF, LF CR, CR.
    EXPECT_EQ(lineEnds("\r\r\n\n"), 3);
    EXPECT_EQ(lineEnds("\n\n\r\r"), 3);
    EXPECT_EQ(lineEnds(""), 0);
}

// Only a directive that begins its line, apart from blanks and complete comments, counts. Badly
// formed ones are reported too and not skipped, so that the caller can refuse them with a line
// number.
TEST(ShaderInclude, DirectivesAreLinesThePreprocessorWouldSee)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> found;  // "line name" per directive, "!" after an unquoted one
    } cases[] = {
        {"plain", "x\n#include \"a.glsl\"\ny\n", {"2 a.glsl"}},
        {"blanks, a comment before and after", "\t# include  \"a.glsl\" // the technique\n/* c */ #include \"b\" /* d */\n",
         {"1 a.glsl", "2 b"}},
        {"CRLF, CR and no last line end", "a\r\n\r\n#include \"a\"\r#include \"b\"", {"3 a", "4 b"}},
        {"in a line comment", "// #include \"a\"\n", {}},
        {"in a block comment", "/*\n#include \"a\"\n*/\n", {}},
        {"a line that begins inside a comment", "x /* a\n b */ #include \"a\"\n", {}},
        {"after other text", "x; #include \"a\"\n", {}},
        {"another directive", "#includes \"a\"\n#include_x \"a\"\n#define include \"a\"\n", {}},
        {"angle brackets", "#include <a.glsl>\n", {"1 !"}},
        {"no name", "#include\n", {"1 !"}},
        {"text after the name", "#include \"a\" x\n", {"1 a!"}},
        {"no closing quote", "#include \"a\n", {"1 !"}},
        {"a comment left open after it", "#include \"a\" /* x\n#include \"b\"\n*/\n", {"1 a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (const IncludeLine& line : findIncludeLines(c.text)) {
            // A name can be present and the directive still be bad: for text after the closing
            // quote the expected entry is "1 a!", while angle brackets or a missing quote leave
            // the name empty. The flag therefore has to be checked before the name is used.
            found.push_back(std::to_string(line.line) + " " + line.name + (line.quoted ? "" : "!"));
            // The directive's line, without its end, runs from start to end.
            EXPECT_EQ(c.text.substr(line.end, line.endLength).find_first_not_of("\r\n"), std::string::npos);
        }
        EXPECT_EQ(found, c.found);
    }
}

// A shared file's name must be a bare file name. Separators, a drive prefix and any ".." are
// refused, even inside a harmless-looking name such as a..b.glsl, and device names are refused
// with an extension and in either case.
TEST(ShaderInclude, SharedFilesLieBesideTheProgramFile)
{
    // The program's own name is compared without regard to case, so the row with capitals counts
    // as the file including itself.
    const std::string own = "parallax_normal_mapping_dir.glsl";
    const struct {
        std::string name;
        const char* problem;  // a part of the problem, "" for none
    } cases[] = {
        {"parallax_technique.glsl", ""},
        {"shared file 2.glsl", ""},
        {"../parallax_technique.glsl", "named alone"},
        {"..", "named alone"},
        {"a..b.glsl", "named alone"},
        {"Shaders/a.glsl", "named alone"},
        {"Shaders\\a.glsl", "named alone"},
        {"/etc/a.glsl", "named alone"},
        {"C:\\a.glsl", "named alone"},
        {"C:a.glsl", "named alone"},
        {"\\\\server\\a.glsl", "named alone"},
        {"a?.glsl", "no file name may hold"},
        {std::string("a\tb"), "no file name may hold"},
        {"NUL", "a device"},
        {"con.glsl", "a device"},
        {"COM1.glsl", "a device"},
        {"Parallax_Normal_Mapping_Dir.GLSL", "this program file itself"},
        {"", "names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = includeNameProblem(c.name, own);
        // An empty string in the table means that the name is accepted and the problem must be
        // empty. Otherwise only a characteristic part is searched for, so the full wording may
        // change without touching these rows.
        if (*c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        else
            EXPECT_EQ(problem, "");
    }
}

// Both stages are scanned into one request. It carries the shared name, the line of the first
// directive and a flag for each stage that needs the file, or else a problem text that begins with
// the line at fault.
TEST(ShaderInclude, AProgramFileNamesOneSharedFileFromEitherStage)
{
    const std::string own = "p.glsl";
    const struct {
        const char* name;
        std::string file;
        std::string shared;  // the name asked for
        int line;
        bool vertex, fragment;
        std::string problem;
    } cases[] = {
        {"both stages", "// header\n[vert]\n#include \"t.glsl\"\n[frag]\nx\n#include \"t.glsl\"\n", "t.glsl", 3, true,
         true, ""},
        {"the fragment stage alone", "[vert]\nv\n[frag]\n#version 110\n#include \"t.glsl\"\n", "t.glsl", 5, false,
         true, ""},
        {"none", "[vert]\nv\n[frag]\nf\n", "", 0, false, false, ""},
        {"the header is compiled by no stage", "#include \"../x\"\n[frag]\nf\n", "", 0, false, false, ""},
        {"[frag] first: the vertex text is in both", "[frag]\nf\n[vert]\n#include \"t\"\n", "t", 4, true, true, ""},
        {"a second file", "[vert]\n#include \"t\"\n[frag]\n#include \"u\"\n", "", 0, true, false,
         "line 4: #include \"u\" names a second shared file after \"t\"; a program file takes in one"},
        {"unquoted", "[frag]\n\n#include <t>\n", "", 0, false, false,
         "line 3: #include wants a file name in double quotes, then nothing more on its line: #include \"name.glsl\""},
        {"outside the folder", "[frag]\r\n#include \"..\\t\"\r\n", "", 0, false, false,
         "line 2: #include \"..\\t\" is refused: a shared file is named alone (no /, \\, .. or drive) and lies beside "
         "the program file"},
        {"itself", "[frag]\n#include \"P.glsl\"\n", "", 0, false, false,
         "line 2: #include \"P.glsl\" is refused: it names this program file itself, which may include only a shared "
         "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageSpans spans = findStageSpans(c.file.data(), c.file.size());
        // The spans decide which directives count. Text before the first marker belongs to no
        // stage, and with [frag] first the fragment runs to the end of the file, so a directive in
        // the vertex part sets both flags.
        const IncludeRequest request = findIncludeRequest(c.file, spans, own);
        // The name is compared even for rows with a problem, where it must be empty: a refused
        // request names no file to load, not even the first, valid one when a second is asked for.
        EXPECT_EQ(request.name, c.shared);
        EXPECT_EQ(request.problem, c.problem);
        // Once there is a problem the line and the flags are not relied on, so they are compared
        // only for accepted requests.
        if (c.problem.empty()) {
            EXPECT_EQ(request.line, c.line);
            EXPECT_EQ(request.vertex, c.vertex);
            EXPECT_EQ(request.fragment, c.fragment);
        }
    }
}

TEST(ShaderInclude, ASharedFileServesEachStageThatIncludesIt)
{
    const std::string program = "[vert]\n#include \"t\"\n[frag]\n#include \"t\"\n";
    const IncludeRequest both = findIncludeRequest(program, findStageSpans(program.data(), program.size()), "p");
    const struct {
        const char* name;
        std::string shared;
        std::string problem;
    } cases[] = {
        {"no markers: the whole text for both", "a\nb\n", ""},
        {"a part for each", "[vert]\na\n[frag]\nb\n", ""},
        {"no vertex part", "// x\n[frag]\nb\n", "line 2: the shared file t has no [vert] part for the vertex stage that includes it"},
        {"an include of its own", "[vert]\na\n[frag]\nb\n\n  #include \"u\"\n",
         "line 2: the shared file t has an #include of its own on its line 6; a shared file includes nothing"},
        {"its own include in a comment", "a\n// #include \"u\"\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A shared file without markers serves each stage whole. Once it has one marker it must
        // have a part for each stage that asks, and a missing part is a problem and not an empty
        // text.
        EXPECT_EQ(sharedFileProblem(both, c.shared, findStageSpans(c.shared.data(), c.shared.size())), c.problem);
    }
}

// The compiled source of each stage of a program file that includes a
// shared file: every line that came from a file maps back to the line of
// that file that holds the same text, whatever the line ends, the variant's
// lines and where the directives stand.
TEST(ShaderInclude, EveryCompiledLineMapsBackToItsFile)
{
    const struct {
        const char* name;
        std::string program;
        std::string shared;
    } cases[] = {
        {"directives in both stages, parts in the shared file",
         "// p1\n[vert]\n#version 110\np4\n#include \"t\"\np6\n[frag]\n#version 110\np9\n#include \"t\"\np11\n#include "
         "\"t\"\np13\n",
         "// s1\n[vert]\ns3\ns4\n[frag]\ns6\ns7\n\n"},
        {"no markers in the shared file, CRLF", "[vert]\r\n#include \"t\"\r\np3\r\n[frag]\r\np5\r\n#include \"t\"\r\n",
         "s1\r\ns2\r\ns3"},
        {"carriage returns alone, a part that begins with a line end",
         "[vert]\rp2\r#include \"t\"\rp4\r[frag]\r#include \"t\"", "[vert]\ns2\n[frag]\n\ns5\n"},
        {"directive on the stage's first line, no version", "[vert]v1\n[frag]#include \"t\"\np2\n", "s1\ns2\n"},
        {"an empty part", "[vert]\np2\n#include \"t\"\np4\n[frag]\n#include \"t\"\np7\n", "[vert][frag]\n"},
    };
    for (const auto& c : cases) {
        // Each case runs without and with two extra lines, since these are a second source of
        // shift on top of the included text, and the map has to undo both.
        for (const char* variantLines : {"", "#define A\n#define B\n"}) {
            SCOPED_TRACE(std::string(c.name) + (*variantLines ? ", with defines" : ""));
            const StageSpans spans = findStageSpans(c.program.data(), c.program.size());
            const StageSpans sharedSpans = findStageSpans(c.shared.data(), c.shared.size());
            const std::vector<std::string> programLines = linesOf(c.program), sharedLines = linesOf(c.shared);
            for (const bool vertex : {true, false}) {
                SCOPED_TRACE(vertex ? "vertex" : "fragment");
                if (!(vertex ? spans.hasVertex : spans.hasFragment))
                    continue;
                const std::size_t offset = vertex ? spans.vertexOffset : spans.fragmentOffset;
                const int length = vertex ? spans.vertexLength : spans.fragmentLength;
                const std::string stage = stageText(c.program, offset, length);
                // The part is chosen for the stage being compiled: the text behind the matching
                // marker, or the whole file if it has no markers. It also counts as present when
                // it is empty, as in the last case.
                const SharedPart part = sharedPart(c.shared, sharedSpans, vertex);
                ASSERT_TRUE(part.present);
                StageMap where;
                const std::string source = composeStage(stage.data(), stage.size(), lineOfOffset(c.program.data(), offset),
                                                        variantLines, &part, "t", where);
                EXPECT_EQ(where.sharedName, "t");
                // The directive must be gone from the result, as the GLSL compiler is given one
                // finished text and is not expected to resolve it.
                EXPECT_EQ(source.find("#include"), std::string::npos) << source;
                const std::vector<std::string> compiled = linesOf(source);
                int fromShared = 0;
                for (int line = 1; line <= static_cast<int>(compiled.size()); ++line) {
                    SCOPED_TRACE(line);
                    const std::string text = compiled[std::size_t(line - 1)];
                    const SourcePlace place = placeOf(where, line);
                    // The place tells which file its line number belongs to; the same number in
                    // the other file would be a different line, so the flag has to be read first.
                    const std::vector<std::string>& file = place.shared ? sharedLines : programLines;
                    ASSERT_GE(place.line, 1);
                    ASSERT_LE(place.line, static_cast<long long>(file.size()));
                    // Blank lines (and the rests of marker lines) prove nothing; the defines count as the line before them.
                    if (text.find_first_not_of(' ') == std::string::npos || text.compare(0, 7, "#define") == 0)
                        continue;
                    std::string held = file[std::size_t(place.line - 1)];
                    // The file's line still carries the marker while the compiled text starts
                    // after it: "[vert]v1" in the file is "v1" in the source. The marker's six
                    // characters are removed before comparing.
                    if (held.compare(0, 6, "[vert]") == 0 || held.compare(0, 6, "[frag]") == 0)
                        held.erase(0, 6);  // a stage begins after its marker
                    EXPECT_EQ(text, held);
                    fromShared += place.shared ? 1 : 0;
                }
                // Guards against a test that passes because nothing came from the shared file. It
                // applies only if the stage had a directive and the part holds more than blanks
                // and line ends; a stage without one has no runs.
                if (!where.runs.empty() && part.text.find_first_not_of(" \r\n") != std::string::npos)
                    EXPECT_GT(fromShared, 0) << source;
            }
        }
    }
    // A stage without a directive compiles as it stands.
    std::vector<IncludedRun> runs;
    // With no directive the shared text is not used, although a part is at hand: the stage returns
    // unchanged and no run is recorded, so the line map needs no correction for it.
    EXPECT_EQ(includeShared("a\nb\n", SharedPart{true, "x\n", 1}, runs), "a\nb\n");
    EXPECT_TRUE(runs.empty());
}

}  // namespace
