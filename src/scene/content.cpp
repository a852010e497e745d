/*
 * Holds the table of content files and the messages shown about them, without touching OpenGL or
 * the disk. Messages come in two sorts: problem lines kept per file until they are replaced or
 * cleared, and a single notice that runs out by the clock. lines() joins both into one list, and
 * fitMessageLines() trims such a list to a panel's width and height by the same glyph advances
 * that textWidth() adds up.
 */
#include "scene/content.h"

// The position in this table is the file number used everywhere: the three programs come first,
// then the pictures. Reordering it means reordering the program and texture tables in
// content_gl.cpp too.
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

bool sameStamp(const FileStamp& a, const FileStamp& b)
{
    if (a.exists != b.exists)
        return false;
    // Two missing files count as equal, whatever their times and sizes hold.
    return !a.exists || (a.writeTime == b.writeTime && a.size == b.size);
}

// Each define must keep its newline, or text placed after it would become part of the directive.
const char* variantLines(int variant)
{
    switch (variant) {
    case VARIANT_PLAIN:
        return "#define TECHNIQUE_PLAIN\n";
    case VARIANT_OCCLUSION:
        return "#define TECHNIQUE_OCCLUSION\n";
    default:
        return "";
    }
}

const char* variantName(int variant)
{
    switch (variant) {
    case VARIANT_PLAIN:
        return "plain normal mapping";
    case VARIANT_OCCLUSION:
        return "parallax occlusion mapping";
    default:
        return "parallax normal mapping";
    }
}

void ContentMessages::setProblems(int file, const std::vector<MessageLine>& lines)
{
    problems[file] = lines;
}

void ContentMessages::clearProblems(int file)
{
    problems[file].clear();
}

void ContentMessages::notice(const std::string& text, double now, MessageKind kind)
{
    noticeText = text;
    noticeKind = kind;
    // now must come from the same clock as the time later given to lines(), in seconds.
    noticeUntil = now + NOTICE_SECONDS;
}

void ContentMessages::dismiss()
{
    for (std::vector<MessageLine>& lines : problems)
        lines.clear();
    noticeText.clear();
    noticeUntil = -1.0;
}

// Warnings do not count: a file with nothing but warnings has loaded.
bool ContentMessages::hasProblems(int file) const
{
    for (const MessageLine& line : problems[file])
        if (line.kind == MESSAGE_ERROR)
            return true;
    return false;
}

std::vector<MessageLine> ContentMessages::lines(double now) const
{
    std::vector<MessageLine> all;
    for (const std::vector<MessageLine>& lines : problems)
        all.insert(all.end(), lines.begin(), lines.end());
    // An expired notice is merely skipped; its text stays until the next notice or dismiss().
    if (!noticeText.empty() && now < noticeUntil)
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
    // Bytes without a glyph take no width.
    return 0;
}

// text cut to maxWidth pixels, ending in "..." when it had to be cut.
std::string cutToWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT], int maxWidth)
{
    if (textWidth(text, glyphs) <= maxWidth)
        return text;
    // Room for the dots is set aside first. With maxWidth 100, dots 12 wide and letters 10 wide,
    // room is 88: eight letters fit (80), a ninth would reach 90.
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
    // On overflow the last row is given up for the count: 10 lines with maxLines 4 show 3 and then
    // "... and 7 more lines".
    const std::size_t shown = tooMany ? std::size_t(maxLines - 1) : lines.size();
    for (std::size_t i = 0; i < shown; ++i)
        fitted.push_back(MessageLine{lines[i].kind, cutToWidth(lines[i].text, glyphs, maxWidth)});
    if (tooMany) {
        const std::size_t more = lines.size() - shown;
        const std::string text = "... and " + std::to_string(more) + (more == 1 ? " more line" : " more lines");
        // The count takes the kind of the first hidden line.
        fitted.push_back(MessageLine{lines[shown].kind, cutToWidth(text, glyphs, maxWidth)});
    }
    return fitted;
}
