#include "content/content.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>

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

ContentMessages contentMessages;

namespace {
std::string contentFolder;  // "" (the working folder) or the exe's folder
bool searchSet = false;
std::string searchWorkingFolder;
bool searchWorkingHasContent = true;
std::string searchExeFolder;
const char* const PICTURE_NAMES[3] = {"color_map.jpg", "normal_map.jpg", "height_map.jpg"};
} // namespace

int pictureItem(int material, int picture)
{
    return CONTENT_PROGRAM_COUNT + 3 * material + picture;
}

std::string contentItemPath(int item)
{
    if (item < CONTENT_PROGRAM_COUNT)
        return CONTENT_FILES[item].path;
    const int picture = item - CONTENT_PROGRAM_COUNT;
    return materialPicturePath(picture / 3, picture % 3);
}

std::string contentItemName(int item)
{
    return item < CONTENT_PROGRAM_COUNT ? CONTENT_FILES[item].name : PICTURE_NAMES[(item - CONTENT_PROGRAM_COUNT) % 3];
}

std::string chooseContentFolder(bool workingHasContent, bool exeHasContent, const std::string& exeFolder)
{
    return !workingHasContent && exeHasContent ? exeFolder : std::string();
}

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
    if (!workingHasContent && !exeFolder.empty() && exeFolder != workingFolder)
        text += " and in " + exeFolder;
    return text + ".";
}

namespace {
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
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
    bool reloaded[CONTENT_ITEM_COUNT] = {};
    for (int item : items)
        if (item >= 0 && item < CONTENT_ITEM_COUNT)
            reloaded[item] = true;
    std::vector<std::string> parts;
    std::vector<std::string> programs;
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file)
        if (reloaded[file])
            programs.push_back(CONTENT_FILES[file].name);
    if (programs.size() == CONTENT_PROGRAM_COUNT)
        parts.push_back("the three programs");
    else
        parts.insert(parts.end(), programs.begin(), programs.end());
    // Materials whose three pictures all came again are named together.
    std::vector<std::string> whole;
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        std::vector<std::string> pictures;
        for (int picture = 0; picture < 3; ++picture)
            if (reloaded[pictureItem(material, picture)])
                pictures.push_back(PICTURE_NAMES[picture]);
        const std::string name = "the " + lowerCase(MATERIALS[material].name);
        if (pictures.size() == 3)
            whole.push_back(name);
        else if (!pictures.empty())
            parts.push_back(joined(pictures) + " of " + name);
    }
    if (!whole.empty())
        parts.push_back("the pictures of " + joined(whole));
    return parts.empty() ? std::string() : "Reloaded " + joined(parts);
}

bool sameStamp(const FileStamp& a, const FileStamp& b)
{
    if (a.exists != b.exists)
        return false;
    return !a.exists || (a.writeTime == b.writeTime && a.size == b.size);
}

int programVariant(int technique, int view)
{
    return technique + TECHNIQUE_VARIANTS * view;
}

namespace {
const char* const VIEW_DEFINES[VIEW_COUNT] = {"", "VIEW_HEIGHT", "VIEW_NORMAL", "VIEW_READS", "VIEW_SHADOW"};
const char* const VIEW_NAMES[VIEW_COUNT] = {"", "Height the technique found",
                                            "Normal in tangent space (x, y, z as red, green, blue)",
                                            "Height-map reads per pixel", "Self-shadow (white: unshadowed)"};
} // namespace

std::string variantLines(int variant)
{
    std::string lines;
    switch (variant % TECHNIQUE_VARIANTS) {
    case VARIANT_PLAIN:
        lines = "#define TECHNIQUE_PLAIN\n";
        break;
    case VARIANT_OCCLUSION:
        lines = "#define TECHNIQUE_OCCLUSION\n";
        break;
    default:
        break;
    }
    const int view = variant / TECHNIQUE_VARIANTS;
    if (view > VIEW_LIT && view < VIEW_COUNT)
        lines += std::string("#define ") + VIEW_DEFINES[view] + "\n";
    return lines;
}

std::string variantName(int variant)
{
    std::string name;
    switch (variant % TECHNIQUE_VARIANTS) {
    case VARIANT_PLAIN:
        name = "plain normal mapping";
        break;
    case VARIANT_OCCLUSION:
        name = "parallax occlusion mapping";
        break;
    default:
        name = "parallax normal mapping";
        break;
    }
    const int view = variant / TECHNIQUE_VARIANTS;
    if (view > VIEW_LIT && view < VIEW_COUNT)
        name += std::string(", ") + VIEW_NAMES[view];
    return name;
}

const char* viewName(int view)
{
    return view >= 0 && view < VIEW_COUNT ? VIEW_NAMES[view] : "";
}

void heatColour(float t, float rgb[3])
{
    static const float STOPS[5][3] = {{0.0f, 0.0f, 0.35f}, {0.0f, 0.45f, 1.0f}, {0.0f, 0.85f, 0.2f},
                                      {1.0f, 0.9f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    const float x = (t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t) * 4.0f;
    const int low = x >= 4.0f ? 3 : static_cast<int>(x);
    const float f = x - static_cast<float>(low);
    for (int c = 0; c < 3; ++c)
        rgb[c] = STOPS[low][c] + (STOPS[low + 1][c] - STOPS[low][c]) * f;
}

float programConstant(const std::string& text, const char* name, float fallback)
{
    const std::string pattern = std::string("const float ") + name;
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) {
        std::size_t p = at + pattern.size();
        // The whole name: the next character ends it.
        if (p < text.size() && (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '_'))
            continue;
        p = text.find_first_not_of(" \t", p);
        if (p == std::string::npos || text[p] != '=')
            continue;
        const char* start = text.c_str() + p + 1;
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        if (end != start)
            return value;
    }
    return fallback;
}

void ContentMessages::setProblems(int file, const std::vector<MessageLine>& lines)
{
    const std::size_t keep = lines.size() < std::size_t(MAX_MESSAGE_LINES) ? lines.size() : MAX_MESSAGE_LINES;
    problems[file].assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(keep));
    unkept[file] = lines.size() - keep;
    unkeptKind[file] = keep < lines.size() ? lines[keep].kind : MESSAGE_ERROR;
    errors[file] = false;
    for (const MessageLine& line : lines)
        errors[file] = errors[file] || line.kind == MESSAGE_ERROR;
}

void ContentMessages::clearProblems(int file)
{
    setProblems(file, std::vector<MessageLine>());
}

void ContentMessages::notice(const std::string& text, double now, MessageKind kind)
{
    noticeText = text;
    noticeKind = kind;
    noticeUntil = now + NOTICE_SECONDS;
}

void ContentMessages::dismiss()
{
    for (int file = 0; file < CONTENT_ITEM_COUNT; ++file)
        clearProblems(file);
    noticeText.clear();
    noticeUntil = -1.0;
}

bool ContentMessages::hasProblems(int file) const
{
    return errors[file];
}

namespace {
std::string moreLinesText(std::size_t more)
{
    return "... and " + std::to_string(more) + (more == 1 ? " more line" : " more lines");
}
} // namespace

std::vector<MessageLine> ContentMessages::lines(double now) const
{
    const bool showNotice = !noticeText.empty() && now < noticeUntil;
    const std::size_t room = std::size_t(MAX_MESSAGE_LINES) - (showNotice ? 1 : 0);
    std::size_t total = 0;
    for (int file = 0; file < CONTENT_ITEM_COUNT; ++file)
        total += problems[file].size() + unkept[file];
    // When they do not all fit, the last line of the room says how many more.
    const std::size_t shown = total <= room ? total : room - 1;
    std::vector<MessageLine> all;
    for (int file = 0; file < CONTENT_ITEM_COUNT && all.size() < shown; ++file)
        for (const MessageLine& line : problems[file]) {
            if (all.size() == shown)
                break;
            all.push_back(line);
        }
    if (shown < total) {
        // The first line left out gives the count its colour.
        MessageKind kind = MESSAGE_ERROR;
        std::size_t skipped = shown;
        for (int file = 0; file < CONTENT_ITEM_COUNT; ++file) {
            const std::size_t lines = problems[file].size() + unkept[file];
            if (skipped < lines) {
                kind = skipped < problems[file].size() ? problems[file][skipped].kind : unkeptKind[file];
                break;
            }
            skipped -= lines;
        }
        all.push_back(MessageLine{kind, moreLinesText(total - shown)});
    }
    if (showNotice)
        all.push_back(MessageLine{noticeKind, noticeText});
    return all;
}

namespace {
// The pen advance of one byte on a line, as layoutText moves the pen.
int advanceOf(unsigned char c, const Glyph glyphs[GLYPH_COUNT])
{
    if (c == '\t')
        return SPACES_PER_TAB * glyphs[0].advance;
    if (c >= CHAR_FIRST && c <= CHAR_LAST)
        return glyphs[c - CHAR_FIRST].advance;
    return 0;
}

// text cut to maxWidth pixels, ending in "..." when it had to be cut.
std::string cutToWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT], int maxWidth)
{
    if (textWidth(text, glyphs) <= maxWidth)
        return text;
    const int room = maxWidth - textWidth("...", glyphs);
    int width = 0;
    std::size_t keep = 0;
    while (keep < text.size() && width + advanceOf(static_cast<unsigned char>(text[keep]), glyphs) <= room)
        width += advanceOf(static_cast<unsigned char>(text[keep++]), glyphs);
    return text.substr(0, keep) + "...";
}
} // namespace

int textWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT])
{
    int width = 0;
    for (unsigned char c : text)
        width += advanceOf(c, glyphs);
    return width;
}

std::vector<MessageLine> fitMessageLines(const std::vector<MessageLine>& lines, const Glyph glyphs[GLYPH_COUNT],
                                         int maxWidth, int maxLines)
{
    std::vector<MessageLine> fitted;
    if (maxLines <= 0)
        return fitted;
    const bool tooMany = static_cast<int>(lines.size()) > maxLines;
    const std::size_t shown = tooMany ? std::size_t(maxLines - 1) : lines.size();
    for (std::size_t i = 0; i < shown; ++i)
        fitted.push_back(MessageLine{lines[i].kind, cutToWidth(lines[i].text, glyphs, maxWidth)});
    if (tooMany) {
        const std::size_t more = lines.size() - shown;
        fitted.push_back(MessageLine{lines[shown].kind, cutToWidth(moreLinesText(more), glyphs, maxWidth)});
    }
    return fitted;
}
