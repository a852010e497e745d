// The content files the scene reads, how a change to one is noticed, and the
// messages that a reload leaves on the display. Platform-free: content_gl.cpp
// reads the files' stamps and does the loading.
#pragma once

#include "common/shared_state.h"
#include "font/glyph_layout.h"
#include "content/materials.h"

#include <string>
#include <vector>

// A program file's index is the light type it lights the cube for
// (lightingPrograms[lightType]).
enum ContentFileId {
    CONTENT_DIR_PROGRAM = LIGHT_DIR,
    CONTENT_POINT_PROGRAM = LIGHT_POINT,
    CONTENT_SPOT_PROGRAM = LIGHT_SPOT,
    CONTENT_COLOR_MAP,
    CONTENT_NORMAL_MAP,
    CONTENT_HEIGHT_MAP,
    CONTENT_FILE_COUNT,
    CONTENT_PROGRAM_COUNT = 3,
};

static_assert(CONTENT_DIR_PROGRAM == 0 && CONTENT_POINT_PROGRAM == 1 && CONTENT_SPOT_PROGRAM == 2 &&
                  CONTENT_PROGRAM_COUNT == LIGHT_SPOT + 1,
              "the program files come first, one per light type, in the light types' order");

struct ContentFile {
    const char* path;            // relative to the working directory
    const char* name;            // the file's own name
    const char* startupMessage;  // the start-up error text of a failed load
};

// In the order start-up reads them: the three programs, then the pictures.
extern const ContentFile CONTENT_FILES[CONTENT_FILE_COUNT];

// Everything a reload can read: the three programs, then each material's
// three pictures (colour, normal, height map), the bricks' first, so that
// the first CONTENT_FILE_COUNT items are CONTENT_FILES.
const int CONTENT_ITEM_COUNT = CONTENT_PROGRAM_COUNT + 3 * MATERIAL_COUNT;
int pictureItem(int material, int picture);
// The item's path relative to the content's folder, and its file's own name.
std::string contentItemPath(int item);
std::string contentItemName(int item);

// The folder that holds Content: the working folder (the default, ""), or
// the exe's own folder when the working folder holds no Content folder.
// workingHasContent and exeHasContent tell whether each holds one; folders
// end in a separator.
std::string chooseContentFolder(bool workingHasContent, bool exeHasContent, const std::string& exeFolder);
// Where a missing file was looked for: in the working folder and, when that
// holds no Content, in the exe's folder too ("Looked for X in Y and in Z.").
std::string lookedInText(const std::string& relative, const std::string& workingFolder, bool workingHasContent,
                         const std::string& exeFolder);

// Set at start-up by the shell; until then Content is read from the working
// folder and a missing file's message names no folders.
void setContentSearch(const std::string& workingFolder, bool workingHasContent, bool exeHasContent,
                      const std::string& exeFolder);
// relative ("Content/...") in the chosen folder.
std::string contentPath(const std::string& relative);
// lookedInText for the folders set; "" when none were set.
std::string missingFileText(const std::string& relative);

// The notice after a reload, naming what it reloaded: the programs and, per
// material, its pictures ("Reloaded the three programs and the pictures of
// the bricks"). items are CONTENT_ITEM_COUNT indices, in any order; "" for none.
std::string reloadNotice(const std::vector<int>& items);

// What a file looked like when it was last read: a change of either value
// means that it was saved again (or removed, or made).
struct FileStamp {
    bool exists;
    unsigned long long writeTime;  // the file system's last-write time
    unsigned long long size;       // bytes
};
bool sameStamp(const FileStamp& a, const FileStamp& b);

// The variants each program file is built into: for each technique (the
// file as it stands, the designed program: offset parallax while
// "enableParallax" is 1; plain normal mapping; occlusion mapping) and each
// view of the surface (the lit picture, or one of the views D cycles), one
// program, chosen by defines the file tests.
enum ProgramVariant { VARIANT_DESIGNED, VARIANT_PLAIN, VARIANT_OCCLUSION, TECHNIQUE_VARIANTS };
const int VARIANT_COUNT = TECHNIQUE_VARIANTS * VIEW_COUNT;
// The variant of a technique (VARIANT_DESIGNED, _PLAIN or _OCCLUSION) in a view.
int programVariant(int technique, int view);
// The lines put in after each stage's "#version" line ("" for the designed
// lit program): "#define TECHNIQUE_PLAIN", "#define VIEW_HEIGHT" and so on.
std::string variantLines(int variant);
// Words for the variant in messages ("parallax occlusion mapping, height view").
std::string variantName(int variant);

// The display's words for a view ("Height-map reads per pixel"); "" for the lit one.
const char* viewName(int view);

// A colour of the heat scale of the reads view, t from 0 to 1 (clamped):
// dark blue, blue, green, yellow, red. The programs use the same stops.
void heatColour(float t, float rgb[3]);

// The value of "const float NAME = VALUE;" in a program's text, or fallback.
float programConstant(const std::string& text, const char* name, float fallback);

// One line of the display's message panel.
enum MessageKind { MESSAGE_ERROR, MESSAGE_WARNING, MESSAGE_NOTICE };
struct MessageLine {
    MessageKind kind;
    std::string text;
};

const double NOTICE_SECONDS = 3.0;  // how long a successful reload's notice shows
const int MAX_MESSAGE_LINES = 12;   // panel lines, the last of them "... and N more lines" when more are kept

// What the panel shows: per file, the errors of its last failed load and the
// warnings of its last good one; and a short notice after a reload. Errors
// stay until that file loads again or the panel is dismissed (H, F5). Only
// the lines the panel can show are kept, with a count of the rest, so that a
// log of thousands of lines costs the frame nothing.
class ContentMessages {
public:
    void setProblems(int file, const std::vector<MessageLine>& lines);
    void clearProblems(int file);
    // A line that shows for NOTICE_SECONDS, after the files' lines.
    void notice(const std::string& text, double now, MessageKind kind = MESSAGE_NOTICE);
    void dismiss();
    bool hasProblems(int file) const;
    // The panel's lines, at most MAX_MESSAGE_LINES: the files' lines in file
    // order, then the notice while it lasts. The notice always shows; when the
    // files' lines do not all fit, the last one shown says how many more there are.
    std::vector<MessageLine> lines(double now) const;

private:
    std::vector<MessageLine> problems[CONTENT_ITEM_COUNT];
    std::size_t unkept[CONTENT_ITEM_COUNT] = {};  // lines beyond those kept
    MessageKind unkeptKind[CONTENT_ITEM_COUNT] = {};
    bool errors[CONTENT_ITEM_COUNT] = {};
    std::string noticeText;
    MessageKind noticeKind = MESSAGE_NOTICE;
    double noticeUntil = -1.0;
};

// The one panel of the display.
extern ContentMessages contentMessages;

// The panel's lines as drawn: at most maxLines (the last of them then says
// how many more there are), each cut to maxWidth pixels with "..." at its end.
std::vector<MessageLine> fitMessageLines(const std::vector<MessageLine>& lines, const Glyph glyphs[GLYPH_COUNT],
                                         int maxWidth, int maxLines);

// Width in pixels of text laid out on one line (tabs and unknown bytes as layoutText takes them).
int textWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT]);
