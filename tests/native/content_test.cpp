// The content checks, the rewriting of driver logs to the file's lines and
// the display's message panel.
#include "assets/content_checks.h"
#include "assets/shader_log.h"
#include "content/content.h"
#include "content/messages.h"
#include "content/variants.h"
#include "display/panel_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// A table test of how a compiler's line number becomes a line of the program file, over several
// drivers' log formats. A line whose position isn't in a known form must come through with its
// text unchanged, and empty lines are dropped.
TEST(ShaderLog, PositionsNameTheFileAndItsLine)
{
    const std::string file = "parallax_normal_mapping_dir.glsl";
    // The stage begins on the file's line 8; with a splice, two defines sit on
    // the compiled source's lines 3 and 4, after "#version" on its line 2.
    const StageLines plain = {8, 0, 0};
    const StageLines spliced = {8, 3, 2};
    const struct {
        const char* name;
        // A std::string rather than a char pointer, because the "empty log" case is a single NUL
        // character: a pointer would end there and the case would be the same as "".
        std::string log;
        StageLines stage;
        std::vector<std::string> lines;
    } cases[] = {
        {"Mesa", "0:7(11): error: `foo' undeclared\n", plain, {file + ":14: error: `foo' undeclared"}},
        {"Mesa, spliced", "0:7(11): error: `foo' undeclared\n", spliced, {file + ":12: error: `foo' undeclared"}},
        {"NVIDIA", "0(7) : error C1008: undefined variable \"foo\"\n", plain,
         {file + ":14: error C1008: undefined variable \"foo\""}},
        {"NVIDIA, spliced", "0(7) : error C1008: undefined variable \"foo\"\n", spliced,
         {file + ":12: error C1008: undefined variable \"foo\""}},
        {"AMD and Intel", "ERROR: 0:7: 'foo' : undeclared identifier\nERROR: 1 compilation errors.\n", plain,
         {file + ":14: ERROR: 'foo' : undeclared identifier", "ERROR: 1 compilation errors."}},
        {"AMD and Intel, spliced", "ERROR: 0:7: 'foo' : undeclared identifier\nERROR: 1 compilation errors.\n",
         spliced, {file + ":12: ERROR: 'foo' : undeclared identifier", "ERROR: 1 compilation errors."}},
        {"positions in and around the inserted lines", "0:2(1): a\n0:3(1): b\n0:4(1): c\n0:5(1): d\n", spliced,
         {file + ":9: a", file + ":9: b", file + ":9: c", file + ":10: d"}},
        {"several lines, CRLF, the log's NUL", std::string("0:1(2): warning: a\r\n0:12(1): error: b\r\n\0", 39),
         plain, {file + ":8: warning: a", file + ":19: error: b"}},
        {"a line with no position", "error: linking failed\n\nsyntax: 0:x(1): no\n", plain,
         {"error: linking failed", "syntax: 0:x(1): no"}},
        {"almost a position", "0:7: error\n12(3) x\nERROR: 0:7 no colon\n", plain,
         {"0:7: error", "12(3) x", "ERROR: 0:7 no colon"}},
        {"empty log", std::string(1, '\0'), plain, {}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure, since the line of the EXPECT is the same for all of
        // them.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rewriteCompileLog(c.log, file, c.stage), c.lines);
    }
}

// A link log covers both stages at once, so the rewriting has to follow the headings to know whose
// lines a position counts in. These cases also cover a heading for another stage, positions before
// any heading, and a build that failed in one stage's compile.
TEST(ShaderLog, LinkLogsCountEachStageInItsOwnLines)
{
    const std::string file = "f.glsl";
    ProgramBuild build = {0, "", STAGE_NONE, StageLines{2, 0, 0}, StageLines{30, 2, 1}};
    // NVIDIA's link log: a block per stage, positions in that stage's source.
    build.log = "Vertex info\n-----------\n0(5) : error C5145: must write to gl_Position\n\n"
                "Fragment info\n-------------\n0(5) : warning C7050: \"c\" might be used before being initialized\n"
                "Geometry info\n0(5) : no geometry stage here\n";
    // The heading "Geometry info" ends the fragment block: the position after it keeps its driver
    // form instead of being counted in the fragment stage's lines. The blank line between the
    // blocks is gone.
    EXPECT_EQ(rewriteBuildLog(build, file),
              (std::vector<std::string>{"Vertex info", "-----------", "f.glsl:6: error C5145: must write to gl_Position",
                                        "Fragment info", "-------------",
                                        "f.glsl:33: warning C7050: \"c\" might be used before being initialized",
                                        "Geometry info", "0(5) : no geometry stage here"}));
    // Outside a stage's block a position names no stage: it stays as it is.
    build.log = "error: 0:5(1): varying v not written\nERROR: 0:3: link failed\n";
    EXPECT_EQ(rewriteBuildLog(build, file),
              (std::vector<std::string>{"error: 0:5(1): varying v not written", "ERROR: 0:3: link failed"}));
    // A failed compile uses its own stage's lines.
    build.log = "0:5(1): error: x\n";
    build.failedStage = STAGE_VERTEX;
    EXPECT_EQ(rewriteBuildLog(build, file), std::vector<std::string>{"f.glsl:6: error: x"});
    build.failedStage = STAGE_FRAGMENT;
    EXPECT_EQ(rewriteBuildLog(build, file), std::vector<std::string>{"f.glsl:33: error: x"});
    // The joined text has line breaks between lines but none at the end.
    EXPECT_EQ(joinLines(rewriteBuildLog(build, file)), "f.glsl:33: error: x");
    EXPECT_EQ(joinLines({"a", "b"}), "a\nb");
}

// Here one compiled stage comes from two files, so a position must be turned into a file name as
// well as a line. The compiled lines are: 1 the rest of the marker's line, 2 "#version", 3 the
// define, 4 to 6 the shared file, 7 "p4".
TEST(ShaderLog, PositionsInTheIncludedTextNameTheSharedFile)
{
    // The fragment stage: its marker's line, "#version" on the file's line 2,
    // the directive on line 3; the variant's define goes in after "#version",
    // the shared file's three lines in place of the directive.
    const std::string program = "[frag]\n#version 110\n#include \"parallax_technique.glsl\"\np4\n";
    const std::string shared = "s1\ns2\ns3\n";
    const StageSpans spans = findStageSpans(program.data(), program.size());
    const SharedPart part = sharedPart(shared, findStageSpans(shared.data(), shared.size()), false);
    // Filled in by composeStage while it builds the source, so it describes this one source only;
    // another define or another shared text needs a new map.
    StageMap where;
    const std::string source =
        composeStage(program.c_str() + spans.fragmentOffset, std::size_t(spans.fragmentLength), 1, "#define A\n", &part,
                     "parallax_technique.glsl", where);
    // An ASSERT, because the line numbers in the logs below are counted in exactly this text and
    // mean nothing if it differs.
    ASSERT_EQ(source, "\n#version 110\n#define A\r\ns1\ns2\ns3\np4\n");
    const std::string log = "0:5(3): error: `x' undeclared\n0(7) : error C1008: undefined variable \"y\"\n"
                            "ERROR: 0:3: 'z' : syntax error\n0:6(1): warning: w\n";
    EXPECT_EQ(rewriteCompileLog(log, "parallax_normal_mapping_dir.glsl", where),
              (std::vector<std::string>{"parallax_technique.glsl:2: error: `x' undeclared",
                                        "parallax_normal_mapping_dir.glsl:4: error C1008: undefined variable \"y\"",
                                        "parallax_normal_mapping_dir.glsl:2: ERROR: 'z' : syntax error",
                                        "parallax_technique.glsl:3: warning: w"}));
    // A link log's stage blocks map through each stage's own lines.
    ProgramBuild build = {0, "Fragment info\n0(4) : error C5145: x\n", STAGE_NONE, StageLines{1, 0, 0}, where};
    EXPECT_EQ(rewriteBuildLog(build, "parallax_normal_mapping_dir.glsl"),
              (std::vector<std::string>{"Fragment info", "parallax_technique.glsl:1: error C5145: x"}));
}

// Each check returns an empty string when all is well, or else the rest of a sentence that begins
// with the file's name. The wording is compared in full, so changing a message means changing it
// here too.
TEST(ContentChecks, FaultsThatUsedToPassUnnoticed)
{
    EXPECT_EQ(stageMarkerProblem(false, false), "has no [vert] or [frag] section");
    // One section of either kind is enough to pass; only a file with neither is reported.
    EXPECT_EQ(stageMarkerProblem(true, false), "");
    EXPECT_EQ(stageMarkerProblem(false, true), "");

    // The limit is inclusive, and each side is held to it separately: 17000 x 8 fails on its width
    // and 8 x 16385 on its height, however few pixels they have.
    EXPECT_EQ(textureSizeProblem(16384, 16384, 16384), "");
    EXPECT_EQ(textureSizeProblem(17000, 8, 16384),
              "is 17000 x 8 pixels, larger than the driver's largest texture (16384)");
    EXPECT_NE(textureSizeProblem(8, 16385, 16384), "");

    // The first number is what the file has, the second what it needs; equal sizes pass.
    EXPECT_EQ(truncationProblem(18 + 16, 18 + 16), "");
    EXPECT_EQ(truncationProblem(18, 67108882), "is truncated (18 of 67108882 bytes)");
}

TEST(ContentChecks, FilesTooLargeReadInPartOrWithoutPixels)
{
    // The limit itself passes; one byte more is refused in the unit that reads best.
    EXPECT_EQ(fileSizeProblem(PROGRAM_FILE_LIMIT, PROGRAM_FILE_LIMIT, "a program file"), "");
    // One byte over is given in bytes, since in MB it would look the same as the limit it exceeds.
    EXPECT_EQ(fileSizeProblem(PROGRAM_FILE_LIMIT + 1, PROGRAM_FILE_LIMIT, "a program file"),
              "is 1048577 bytes, larger than the 1 MB a program file may be");
    EXPECT_EQ(fileSizeProblem(3u << 19, PROGRAM_FILE_LIMIT, "a program file"),
              "is 1.5 MB, larger than the 1 MB a program file may be");
    // 5000 / 1024 is about 4.9, shown as 4: the KB figure is cut, not rounded.
    EXPECT_EQ(fileSizeProblem(5000, 2048, "a picture file"), "is 4 KB, larger than the 2 KB a picture file may be");
    EXPECT_EQ(fileSizeProblem(900, 512, "a picture file"), "is 900 bytes, larger than the 512 bytes a picture file may be");

    // A read that delivers a few bytes at a time is read on to the end; one
    // that stops early (the file shrank while an editor saved it) is short.
    const std::string file = "0123456789";
    // piece is the most one call delivers, stopAt the offset where the data runs out, and read the
    // total expected. {3, 10, 10} arrives as 3, 3, 3 and 1 bytes; {4, 6, 6} as 4 and 2, then 0;
    // {1, 0, 0} gives nothing from the first call.
    const struct {
        unsigned long piece;
        std::size_t stopAt;
        unsigned long long read;
    } reads[] = {{3, 10, 10}, {10, 10, 10}, {4, 6, 6}, {1, 0, 0}};
    for (const auto& r : reads) {
        // Filled with dashes, which the file's text doesn't contain, so a byte that was counted
        // but never written shows up in the comparison below.
        std::string into(file.size(), '-');
        std::size_t at = 0;
        const unsigned long long read =
            readInPieces(&into[0], file.size(), [&](char* destination, unsigned long ask) {
                // The smallest of what is asked for, the piece size and what is left before
                // stopAt. The inner min keeps the subtraction from going below zero, which in an
                // unsigned type would wrap to a huge count.
                unsigned long n = std::min<unsigned long>(std::min(ask, r.piece), static_cast<unsigned long>(r.stopAt - std::min(at, r.stopAt)));
                file.copy(destination, n, at);
                // Captured by reference, so the position carries over from one call to the next,
                // as a file's read position does. Once it reaches stopAt each further call returns
                // 0, which readInPieces has to take as the end.
                at += n;
                return n;
            });
        EXPECT_EQ(read, r.read) << r.piece << " " << r.stopAt;
        // Only the part that was delivered is compared; what lies beyond stopAt is not the
        // reader's to fill.
        EXPECT_EQ(into.substr(0, r.stopAt), file.substr(0, r.stopAt));
    }
    EXPECT_EQ(shortReadProblem(10, 10), "");
    EXPECT_EQ(shortReadProblem(0, 10), "could be read only in part (0 of 10 bytes); it may be being saved");

    // An empty file is reported as empty before its size in pixels is considered. With some bytes
    // in the file, one side of zero is enough to refuse it, as 4 x 0 shows.
    const struct {
        unsigned long long fileSize;
        int width;
        int height;
        const char* problem;
    } pictures[] = {
        {0, 0, 0, "is empty"},
        {18, 0, 0, "is 0 x 0 pixels: a picture needs at least one"},
        {30, 4, 0, "is 4 x 0 pixels: a picture needs at least one"},
        {30, 1, 1, ""},
    };
    for (const auto& c : pictures)
        EXPECT_EQ(emptyPictureProblem(c.fileSize, c.width, c.height), c.problem) << c.fileSize << " " << c.width;
}

// Content is read from the working folder whenever it holds a Content
// folder; from the exe's folder only when it does not and the exe's does.
TEST(ContentFolder, WorkingFolderFirstThenTheExesAndAMissingFileNamesWhereItWasLookedFor)
{
    // The folder ends with a backslash because the result is a prefix for the content paths; an
    // empty prefix leaves them relative to the working folder.
    const std::string exe = "C:\\Demo\\";
    EXPECT_EQ(chooseContentFolder(true, true, exe), "");
    EXPECT_EQ(chooseContentFolder(true, false, exe), "");
    EXPECT_EQ(chooseContentFolder(false, true, exe), exe);
    // With no Content folder in either place the choice falls back to the working folder.
    EXPECT_EQ(chooseContentFolder(false, false, exe), "");

    const std::string file = "Content/Textures/color_map.jpg";
    // The flag says whether the working folder holds a Content folder. When it does, the exe's
    // folder was not tried and must not be named, even for a file that is missing.
    EXPECT_EQ(lookedInText(file, "C:\\Work\\", true, exe), "Looked for " + file + " in C:\\Work\\.");
    EXPECT_EQ(lookedInText(file, "C:\\Work\\", false, exe),
              "Looked for " + file + " in C:\\Work\\ and in C:\\Demo\\.");
    // Started in the exe's own folder: the one folder once.
    EXPECT_EQ(lookedInText(file, exe, false, exe), "Looked for " + file + " in C:\\Demo\\.");
}

// Items are one run of numbers: the entries of CONTENT_FILES come first under their own indices,
// and the last picture of the last material is the last item. A new material or file must keep
// both ends in step with the counts.
TEST(ContentFiles, ItemsCoverTheProgramsAndEveryMaterialsPictures)
{
    for (int file = 0; file < CONTENT_FILE_COUNT; ++file)
        EXPECT_EQ(contentItemPath(file), CONTENT_FILES[file].path) << file;
    // The bricks' pictures are themselves entries of CONTENT_FILES, so pictureItem has to give
    // those numbers and not a second item for the same file.
    EXPECT_EQ(pictureItem(MATERIAL_BRICKS, 2), CONTENT_HEIGHT_MAP);
    EXPECT_EQ(contentItemPath(pictureItem(MATERIAL_TILES, 1)), "Content/Textures/tiles/normal_map.jpg");
    EXPECT_EQ(contentItemName(pictureItem(MATERIAL_DEEP_RELIEF, 0)), "color_map.jpg");
    EXPECT_EQ(pictureItem(MATERIAL_COUNT - 1, 2), CONTENT_ITEM_COUNT - 1);
}

// A complete group of three is named as a group, while an incomplete one lists its file names. The
// order of the items given doesn't matter: the shuffled case still reads programs, bricks,
// cobblestones. No items give an empty notice.
TEST(ContentFiles, ReloadNoticeNamesWhatWasReloaded)
{
    const int bricks[3] = {pictureItem(MATERIAL_BRICKS, 0), pictureItem(MATERIAL_BRICKS, 1),
                           pictureItem(MATERIAL_BRICKS, 2)};
    const int cobbles[3] = {pictureItem(MATERIAL_COBBLESTONES, 0), pictureItem(MATERIAL_COBBLESTONES, 1),
                            pictureItem(MATERIAL_COBBLESTONES, 2)};
    const struct {
        std::vector<int> items;
        const char* notice;
    } cases[] = {
        {{}, ""},
        {{0, 1, 2, bricks[0], bricks[1], bricks[2]}, "Reloaded the three programs and the pictures of the bricks"},
        {{cobbles[2], 2, bricks[1], cobbles[0], 0, 1, bricks[0], cobbles[1], bricks[2]},
         "Reloaded the three programs and the pictures of the bricks and the cobblestones"},
        {{CONTENT_POINT_PROGRAM}, "Reloaded parallax_normal_mapping_point.glsl"},
        {{cobbles[1]}, "Reloaded normal_map.jpg of the cobblestones"},
        {{0, bricks[0], bricks[2], pictureItem(MATERIAL_TILES, 0), pictureItem(MATERIAL_TILES, 1),
          pictureItem(MATERIAL_TILES, 2)},
         "Reloaded parallax_normal_mapping_dir.glsl, color_map.jpg and height_map.jpg of the bricks and the "
         "pictures of the ceramic tiles"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reloadNotice(c.items), c.notice);
}

// Glyphs 10 pixels wide, the space 5 and the dot 2.
struct Glyphs {
    // Zeroed first, so the fields that the constructor doesn't set have known values.
    Glyph glyphs[GLYPH_COUNT] = {};
    Glyphs()
    {
        for (Glyph& glyph : glyphs)
            glyph.advance = 10;
        // The table begins at CHAR_FIRST, so a character's index is its code less that of
        // CHAR_FIRST.
        glyphs[' ' - CHAR_FIRST].advance = 5;
        glyphs['.' - CHAR_FIRST].advance = 2;
    }
};

TEST(ContentMessages, PanelLinesFitTheWindow)
{
    const Glyphs font;
    // The 20 is the tab, as wide as four of this font's spaces.
    EXPECT_EQ(textWidth("ab c\t.", font.glyphs), 10 + 10 + 5 + 10 + 20 + 2);

    const std::vector<MessageLine> lines = {
        {MESSAGE_ERROR, "abcdefgh"}, {MESSAGE_ERROR, "abcdefghijk"}, {MESSAGE_WARNING, "w"}};
    // 100 pixels: "abcdefgh" (80) fits; the longer line keeps 9 letters and "...".
    const std::vector<MessageLine> fitted = fitMessageLines(lines, font.glyphs, 100, 12);
    ASSERT_EQ(fitted.size(), 3u);
    EXPECT_EQ(fitted[0].text, "abcdefgh");
    EXPECT_EQ(fitted[1].text, "abcdefghi...");
    // Fitting changes the text only; each line keeps its kind.
    EXPECT_EQ(fitted[2].kind, MESSAGE_WARNING);

    std::vector<MessageLine> many(20, MessageLine{MESSAGE_ERROR, "x"});
    // The line that gives the count takes one of the 12 places, so 11 of the 20 lines are shown
    // and 9 are counted.
    const std::vector<MessageLine> cut = fitMessageLines(many, font.glyphs, 1000, 12);
    ASSERT_EQ(cut.size(), 12u);
    EXPECT_EQ(cut[11].text, "... and 9 more lines");
    // When all the lines fit exactly, no place is given up for a count.
    EXPECT_EQ(fitMessageLines(many, font.glyphs, 1000, 20).size(), 20u);
    // Even with no width at all the dots remain, so a line never becomes empty.
    EXPECT_EQ(fitMessageLines(lines, font.glyphs, 0, 12)[0].text, "...");
}

// The font holds printable ASCII: a folder's name in Cyrillic shows one '?'
// per letter, measured and cut as drawn; bytes that are not UTF-8 stay for
// the layout to skip, as before.
TEST(ContentMessages, ThePanelDrawsOneQuestionMarkPerLetterTheFontLacks)
{
    EXPECT_EQ(printableText("Z:\\Орвала демо\\Content/a.jpg cannot be opened"),
              "Z:\\?????? ????\\Content/a.jpg cannot be opened");
    // The first four bytes are one character in UTF-8 and give one '?', not four. The lone \xE9
    // bytes are not valid UTF-8 and pass through, as do the tab and the line break.
    EXPECT_EQ(printableText("\xF0\x9F\x98\x80 \xE9t\xE9 \t\n"), "? \xE9t\xE9 \t\n");
    const Glyphs font;
    // Exactly the width of six question marks and three dots, 66 pixels, so a text that just fits
    // must not lose another letter. The whole name would take 105.
    const std::vector<MessageLine> fitted =
        fitMessageLines({{MESSAGE_ERROR, "Орвала демо"}}, font.glyphs, 10 * 6 + 2 * 3, 12);
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_EQ(fitted[0].text, "??????...");
}

// The caller passes the time in, so the notice's end can be tested without waiting. Problems are
// kept by content item and stay until cleared, replaced or dismissed; the notice runs out by
// itself.
TEST(ContentMessages, ErrorsStayPerFileAndTheNoticeFades)
{
    ContentMessages messages;
    EXPECT_TRUE(messages.lines(0.0).empty());
    messages.setProblems(CONTENT_DIR_PROGRAM, {{MESSAGE_ERROR, "dir"}});
    messages.setProblems(CONTENT_COLOR_MAP, {{MESSAGE_ERROR, "colour"}});
    messages.notice("Reloaded normal_map.jpg", 10.0);
    ASSERT_EQ(messages.lines(10.5).size(), 3u);
    // The notice comes after the problems.
    EXPECT_EQ(messages.lines(10.5)[2].kind, MESSAGE_NOTICE);
    // The end is exclusive: at exactly NOTICE_SECONDS after it was given, the notice is no longer
    // shown.
    EXPECT_EQ(messages.lines(10.0 + NOTICE_SECONDS).size(), 2u);
    EXPECT_TRUE(messages.hasProblems(CONTENT_COLOR_MAP));

    // A file that loads again clears its own errors only.
    messages.clearProblems(CONTENT_COLOR_MAP);
    ASSERT_EQ(messages.lines(20.0).size(), 1u);
    EXPECT_EQ(messages.lines(20.0)[0].text, "dir");
    messages.setProblems(CONTENT_POINT_PROGRAM, {{MESSAGE_WARNING, "no uniform"}});
    // A warning is listed in the panel but doesn't count as a problem here; only errors do.
    EXPECT_FALSE(messages.hasProblems(CONTENT_POINT_PROGRAM));
    messages.dismiss();
    EXPECT_TRUE(messages.lines(20.0).empty());
}

// The panel never exceeds MAX_MESSAGE_LINES, count and notice included. When space is short the
// problems give way, not the notice.
TEST(ContentMessages, ThePanelKeepsWhatItShowsAndAlwaysTheNotice)
{
    ContentMessages messages;
    std::vector<MessageLine> log(10000, MessageLine{MESSAGE_ERROR, "error"});
    log[0].text = "first";
    log.push_back(MessageLine{MESSAGE_WARNING, "last"});
    // The lines are 10,001 for this program and one for the picture: 10,002. Beside the notice ten
    // are shown and 9,992 counted; once it has gone there is room for an eleventh, which leaves
    // 9,991.
    messages.setProblems(CONTENT_DIR_PROGRAM, log);
    messages.setProblems(CONTENT_HEIGHT_MAP, {{MESSAGE_ERROR, "picture"}});
    messages.notice("Reloaded normal_map.jpg", 10.0);
    const struct {
        const char* name;
        double now;
        std::size_t count;
        std::string last;
        std::string beforeLast;
    } cases[] = {
        // 10,002 lines: ten shown, the count of the rest, the notice.
        {"with the notice", 10.5, MAX_MESSAGE_LINES, "Reloaded normal_map.jpg", "... and 9992 more lines"},
        {"after it", 20.0, MAX_MESSAGE_LINES, "... and 9991 more lines", "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MessageLine> lines = messages.lines(c.now);
        ASSERT_EQ(lines.size(), c.count);
        EXPECT_EQ(lines[0].text, "first");
        EXPECT_EQ(lines.back().text, c.last);
        EXPECT_EQ(lines[lines.size() - 2].text, c.beforeLast);
    }
    EXPECT_TRUE(messages.hasProblems(CONTENT_DIR_PROGRAM));

    // Exactly as many lines as fit, and one more.
    ContentMessages exact;
    // One less than the limit leaves just the notice's place. The added warning makes 12 problem
    // lines beside the notice, so ten are shown and two counted; after the notice has gone all 12
    // fit and the count disappears.
    exact.setProblems(CONTENT_DIR_PROGRAM, std::vector<MessageLine>(MAX_MESSAGE_LINES - 1, log[1]));
    exact.notice("n", 0.0);
    EXPECT_EQ(exact.lines(0.0).size(), std::size_t(MAX_MESSAGE_LINES));
    EXPECT_EQ(exact.lines(0.0)[MAX_MESSAGE_LINES - 2].text, "error");
    exact.setProblems(CONTENT_POINT_PROGRAM, {{MESSAGE_WARNING, "w"}});
    EXPECT_EQ(exact.lines(0.0)[MAX_MESSAGE_LINES - 2].text, "... and 2 more lines");
    EXPECT_EQ(exact.lines(100.0).size(), std::size_t(MAX_MESSAGE_LINES));
    EXPECT_EQ(exact.lines(100.0).back().text, "w");
    // Warnings far down the log are not errors; errors far down are.
    std::vector<MessageLine> warnings(50, MessageLine{MESSAGE_WARNING, "w"});
    exact.setProblems(CONTENT_SPOT_PROGRAM, warnings);
    EXPECT_FALSE(exact.hasProblems(CONTENT_SPOT_PROGRAM));
    // The error is the last of 50 lines, beyond what the panel can show. hasProblems must
    // therefore be worked out from all the lines given, not from those kept for display.
    warnings.back().kind = MESSAGE_ERROR;
    exact.setProblems(CONTENT_SPOT_PROGRAM, warnings);
    EXPECT_TRUE(exact.hasProblems(CONTENT_SPOT_PROGRAM));
    exact.dismiss();
    EXPECT_TRUE(exact.lines(0.0).empty());
    // Dismissing clears the error state along with the text.
    EXPECT_FALSE(exact.hasProblems(CONTENT_SPOT_PROGRAM));
}

TEST(ContentFiles, StampsAndVariants)
{
    const FileStamp a = {true, 100, 5};
    EXPECT_TRUE(sameStamp(a, FileStamp{true, 100, 5}));
    EXPECT_FALSE(sameStamp(a, FileStamp{true, 101, 5}));
    EXPECT_FALSE(sameStamp(a, FileStamp{true, 100, 6}));
    // A file that disappears counts as changed.
    EXPECT_FALSE(sameStamp(a, FileStamp{false, 0, 0}));
    // Two missing files are equal whatever their other fields hold, so a file that stays away is
    // not seen as changing.
    EXPECT_TRUE(sameStamp(FileStamp{false, 1, 2}, FileStamp{false, 3, 4}));

    // The tables are indexed by the content constants, so a row moved without its constant would
    // load the wrong file; these two lines check a program and a picture.
    EXPECT_STREQ(CONTENT_FILES[CONTENT_SPOT_PROGRAM].path, "Content/Shaders/parallax_normal_mapping_spot.glsl");
    EXPECT_STREQ(CONTENT_FILES[CONTENT_HEIGHT_MAP].startupMessage, "Failed to load texture: height_map.jpg.");
}

}  // namespace

// A technique and a view are packed into one variant number, from which the defines are worked out
// again. The offset technique and the lit view are the defaults and add no define; OCCLUSION_EDGES
// comes on top of TECHNIQUE_OCCLUSION, not instead of it.
TEST(ContentFiles, ViewVariantsAndTheirDefines)
{
    const struct {
        int technique;
        int view;
        const char* lines;
    } cases[] = {
        {TECHNIQUE_OFFSET, VIEW_LIT, ""},
        {TECHNIQUE_PLAIN, VIEW_LIT, "#define TECHNIQUE_PLAIN\n"},
        {TECHNIQUE_OFFSET, VIEW_READS, "#define VIEW_READS\n"},
        {TECHNIQUE_OCCLUSION, VIEW_SHADOW, "#define TECHNIQUE_OCCLUSION\n#define VIEW_SHADOW\n"},
        {TECHNIQUE_OCCLUSION_EDGES, VIEW_READS,
         "#define TECHNIQUE_OCCLUSION\n#define OCCLUSION_EDGES\n#define VIEW_READS\n"},
        {TECHNIQUE_PLAIN, VIEW_NORMAL, "#define TECHNIQUE_PLAIN\n#define VIEW_NORMAL\n"},
    };
    for (const auto& c : cases) {
        const int variant = programVariant(c.technique, c.view);
        EXPECT_GE(variant, 0);
        EXPECT_LT(variant, VARIANT_COUNT);
        EXPECT_EQ(variantLines(variant), c.lines);
    }
    // In the lit view the variant number is the technique's own number.
    EXPECT_EQ(programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT), TECHNIQUE_OCCLUSION);
    EXPECT_EQ(variantName(programVariant(TECHNIQUE_OCCLUSION, VIEW_HEIGHT)),
              "parallax occlusion mapping, Height the technique found");

    // The heat scale's ends and middle, clamped outside [0, 1].
    float rgb[3];
    heatColour(-1.0f, rgb);
    EXPECT_FLOAT_EQ(rgb[2], 0.35f);
    heatColour(0.5f, rgb);
    EXPECT_FLOAT_EQ(rgb[1], 0.85f);
    heatColour(2.0f, rgb);
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    EXPECT_FLOAT_EQ(rgb[1], 0.0f);

    const std::string program = "const float MAX_STEPS = 32.0;\nconst float MAX_HEIGHT_READS_X = 9.0;\n"
                                "const float MAX_HEIGHT_READS =  56.0;  // all of them\n";
    // The name must match as a whole: MAX_HEIGHT_READS_X comes earlier in the text and begins with
    // the same letters, but its 9 must not be returned. The extra space and the trailing comment
    // are skipped, and a name that isn't found gives the last argument.
    EXPECT_FLOAT_EQ(programConstant(program, "MAX_HEIGHT_READS", 1.0f), 56.0f);
    EXPECT_FLOAT_EQ(programConstant(program, "MAX_STEPS", 1.0f), 32.0f);
    EXPECT_FLOAT_EQ(programConstant(program, "MISSING", 7.0f), 7.0f);
}

// The programs cannot share the display's heat(): they keep a copy, which
// must give the legend's colours. Its five stops are read from the heat() of
// each program file or of the shared file it includes, and compared with
// heatColour at 0, 1/4, ..., 1.
TEST(HeatScale, EveryProgramsStopsAreTheLegends)
{
    const auto readContent = [](const std::string& path) {
        std::ifstream in(std::string(ORVALA_SOURCE_DIR) + "/" + path, std::ios::binary);
        // A file that doesn't open is reported here and gives an empty text; the search for heat()
        // then ends the test.
        EXPECT_TRUE(in) << path;
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (int file = CONTENT_DIR_PROGRAM; file < CONTENT_PROGRAM_COUNT; ++file) {
        std::string text = readContent(CONTENT_FILES[file].path);
        std::smatch shared;
        // The match refers to positions inside text, and appending may move its characters, so the
        // file name is copied out by str() first and the match must not be used afterwards.
        if (std::regex_search(text, shared, std::regex("#include \"([^\"]+)\"")))
            text += readContent("Content/Shaders/" + shared[1].str());
        const std::size_t begin = text.find("vec3 heat(float t)");
        // Without this stop, substr below would throw on a position that wasn't found.
        ASSERT_NE(begin, std::string::npos) << CONTENT_FILES[file].name;
        // The body ends at the first closing brace at the start of a line, so indented braces
        // inside heat() don't cut it short.
        const std::string body = text.substr(begin, text.find("\n}", begin) - begin);
        // The factor 4 places the five stops at quarters, which the comparison with k / 4 below
        // relies on.
        EXPECT_NE(body.find("clamp(t, 0.0, 1.0) * 4.0"), std::string::npos) << CONTENT_FILES[file].name;
        // The spacing is matched exactly: a stop written without the space after a comma is not
        // found. The first group is the stop's number, the next three its red, green and blue.
        const std::regex stop("c([0-4]) = vec3\\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)");
        int found = 0;
        for (std::sregex_iterator m(body.begin(), body.end(), stop), end; m != end; ++m, ++found) {
            const int k = std::stoi((*m)[1]);
            float rgb[3];
            heatColour(static_cast<float>(k) / 4.0f, rgb);
            for (int c = 0; c < 3; ++c)
                EXPECT_FLOAT_EQ(std::stof((*m)[c + 2]), rgb[c]) << CONTENT_FILES[file].name << " c" << k;
        }
        // Without this count, a heat() written in another form would match nothing and pass with
        // no colour compared.
        EXPECT_EQ(found, 5) << CONTENT_FILES[file].name;
    }
}
