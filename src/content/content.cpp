// The content files' table, the folder they are read from and the reload's notice.
#include "content/content.h"

#include <cctype>
#include <cstddef>

// The row order is part of the numbering: the programs fill the first CONTENT_PROGRAM_COUNT rows,
// and their row is also their item number in contentItemPath, contentItemName and reloadNotice.
// Paths use forward slashes, which sharedFilePath relies on to find the folder.
const ContentFile CONTENT_FILES[CONTENT_FILE_COUNT] = {
    {"Content/Shaders/parallax_normal_mapping_dir.glsl", "parallax_normal_mapping_dir.glsl",
     "Failed to load shader: parallax_normal_mapping_dir.glsl.\n"},
    {"Content/Shaders/parallax_normal_mapping_point.glsl", "parallax_normal_mapping_point.glsl",
     "Failed to load shader: parallax_normal_mapping_point.glsl.\n"},
    {"Content/Shaders/parallax_normal_mapping_spot.glsl", "parallax_normal_mapping_spot.glsl",
     "Failed to load shader: parallax_normal_mapping_spot.glsl.\n"},
    {"Content/Textures/color_map.jpg", "color_map.jpg", "Failed to load texture: color_map.jpg."},
    {"Content/Textures/normal_map.jpg", "normal_map.jpg", "Failed to load texture: normal_map.jpg."},
    {"Content/Textures/height_map.jpg", "height_map.jpg", "Failed to load texture: height_map.jpg."},
};

namespace {
std::string contentFolder;  // "" (the working folder) or the exe's folder
// Until setContentSearch has run, missingFileText has no folders to name and returns "", and
// contentPath leaves paths relative to the working folder.
bool searchSet = false;
std::string searchWorkingFolder;
bool searchWorkingHasContent = true;
std::string searchExeFolder;
} // namespace

// Items are numbered programs first, then the pictures material by material. With three programs
// and three pictures each, picture 2 of material 1 is 3 + 3 * 1 + 2 = 8; contentItemPath undoes
// this with 5 / 3 = 1 and 5 % 3 = 2.
int pictureItem(int material, int picture)
{
    return CONTENT_PROGRAM_COUNT + PICTURE_COUNT * material + picture;
}

std::string contentItemPath(int item)
{
    if (item < CONTENT_PROGRAM_COUNT)
        return CONTENT_FILES[item].path;
    const int picture = item - CONTENT_PROGRAM_COUNT;
    return materialPicturePath(picture / PICTURE_COUNT, picture % PICTURE_COUNT);
}

// A picture's name does not tell its material: the same picture of two materials gives the same
// text. Use contentItemPath where they must be told apart.
std::string contentItemName(int item)
{
    return item < CONTENT_PROGRAM_COUNT ? CONTENT_FILES[item].name : PICTURE_NAMES[(item - CONTENT_PROGRAM_COUNT) % PICTURE_COUNT];
}

std::string sharedFilePath(int file, const std::string& name)
{
    const std::string program = CONTENT_FILES[file].path;
    // Keeps everything up to the last slash, so the shared file lands beside its program. Without
    // a slash rfind gives npos, npos + 1 wraps to 0, and the name stands alone.
    return program.substr(0, program.rfind('/') + 1) + name;
}

// The working folder wins when it has the content, and also when neither folder has it; "" stands
// for it.
std::string chooseContentFolder(bool workingHasContent, bool exeHasContent, const std::string& exeFolder)
{
    return !workingHasContent && exeHasContent ? exeFolder : std::string();
}

// Call this before paths are built with contentPath, since those built earlier keep the old
// folder. exeFolder needs its separator at the end, because contentPath simply joins the two
// strings.
void setContentSearch(const std::string& workingFolder, bool workingHasContent, bool exeHasContent,
                      const std::string& exeFolder)
{
    searchSet = true;
    searchWorkingFolder = workingFolder;
    searchWorkingHasContent = workingHasContent;
    searchExeFolder = exeFolder;
    contentFolder = chooseContentFolder(workingHasContent, exeHasContent, exeFolder);
}

std::string missingFileText(const std::string& relative)
{
    if (!searchSet)
        return std::string();
    return lookedInText(relative, searchWorkingFolder, searchWorkingHasContent, searchExeFolder);
}

std::string contentPath(const std::string& relative)
{
    return contentFolder + relative;
}

std::string lookedInText(const std::string& relative, const std::string& workingFolder, bool workingHasContent,
                         const std::string& exeFolder)
{
    std::string text = "Looked for " + relative + " in " + workingFolder;
    // The exe's folder is named only when it counted in the choice: the working folder had no
    // content, and the two are different folders.
    if (!workingHasContent && !exeFolder.empty() && exeFolder != workingFolder)
        text += " and in " + exeFolder;
    return text + ".";
}

std::string itemLine(int item, const std::string& what)
{
    return contentPath(contentItemPath(item)) + " " + what;
}

namespace {
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    // Testing for the first part before the last keeps a single part free of "and": one part gives
    // "a", two give "a and b", three give "a, b and c".
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

std::string reloadNotice(const std::vector<int>& items)
{
    // Marking items in a table first makes duplicates count once and puts the notice in table
    // order, whatever the order of items. Numbers out of range are ignored, and an empty result
    // means there is nothing to tell.
    bool reloaded[CONTENT_ITEM_COUNT] = {};
    for (int item : items)
        if (item >= 0 && item < CONTENT_ITEM_COUNT)
            reloaded[item] = true;
    std::vector<std::string> parts;
    std::vector<std::string> programs;
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file)
        if (reloaded[file])
            programs.push_back(CONTENT_FILES[file].name);
    // The wording holds the number of programs, so it must change along with
    // CONTENT_PROGRAM_COUNT.
    if (programs.size() == CONTENT_PROGRAM_COUNT)
        parts.push_back("the three programs");
    else
        parts.insert(parts.end(), programs.begin(), programs.end());
    // Materials whose three pictures all came again are named together.
    std::vector<std::string> whole;
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        std::vector<std::string> pictures;
        for (int picture = 0; picture < PICTURE_COUNT; ++picture)
            if (reloaded[pictureItem(material, picture)])
                pictures.push_back(PICTURE_NAMES[picture]);
        const std::string name = "the " + lowerCase(MATERIALS[material].name);
        if (pictures.size() == std::size_t(PICTURE_COUNT))
            whole.push_back(name);
        else if (!pictures.empty())
            parts.push_back(joined(pictures) + " of " + name);
    }
    // Added last, so complete materials follow the programs and the partly reloaded materials, and
    // fill a single part however many they are.
    if (!whole.empty())
        parts.push_back("the pictures of " + joined(whole));
    return parts.empty() ? std::string() : "Reloaded " + joined(parts);
}

bool sameStamp(const FileStamp& a, const FileStamp& b)
{
    if (a.exists != b.exists)
        return false;
    // Time and size are compared only when both files exist: two missing files are equal whatever
    // their other fields hold, while a file that appears or vanishes counts as changed.
    return !a.exists || (a.writeTime == b.writeTime && a.size == b.size);
}
