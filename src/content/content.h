// The content files: where they are found, the items a reload reads, what
// a file looked like when last read, and the notice naming what a reload
// read. Platform-free: reload_gl.cpp reads the files' stamps.
#pragma once

#include "common/shared_state.h"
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
const int CONTENT_ITEM_COUNT = CONTENT_PROGRAM_COUNT + PICTURE_COUNT * MATERIAL_COUNT;
int pictureItem(int material, int picture);
// The item's path relative to the content's folder, and its file's own name.
std::string contentItemPath(int item);
std::string contentItemName(int item);
// The path, relative to the content's folder, of the shared file name that
// a program file includes: it lies beside the program file.
std::string sharedFilePath(int file, const std::string& name);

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

// A panel line about an item: its path in the chosen folder, then what.
std::string itemLine(int item, const std::string& what);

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
