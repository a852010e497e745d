// The panel's lines cut to the window's width and its line count.
#include "display/panel_text.h"

#include "common/paths.h"

namespace {
// The pen advance of one byte on a line, as layoutText moves the pen.
int advanceOf(unsigned char c, const Glyph glyphs[GLYPH_COUNT])
{
    // Glyph 0 is the space, so a tab counts as SPACES_PER_TAB spaces.
    if (c == '\t')
        return SPACES_PER_TAB * glyphs[0].advance;
    if (c >= CHAR_FIRST && c <= CHAR_LAST)
        return glyphs[c - CHAR_FIRST].advance;
    // Line breaks and bytes above CHAR_LAST add no width.
    return 0;
}

// text cut to maxWidth pixels, ending in "..." when it had to be cut.
std::string cutToWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT], int maxWidth)
{
    if (textWidth(text, glyphs) <= maxWidth)
        return text;
    // With maxWidth 100 and dots 12 wide, room is 88: of characters 10 wide, eight stay. A
    // negative room keeps none, leaving the bare dots.
    const int room = maxWidth - textWidth("...", glyphs);
    int width = 0;
    std::size_t keep = 0;
    while (keep < text.size() && width + advanceOf(static_cast<unsigned char>(text[keep]), glyphs) <= room)
        width += advanceOf(static_cast<unsigned char>(text[keep++]), glyphs);
    return text.substr(0, keep) + "...";
}
} // namespace

std::string printableText(const std::string& text)
{
    std::string printable;
    printable.reserve(text.size());
    forEachCodePoint(text, [&](std::size_t at, std::size_t length, unsigned long) {
        if (length > 1)
            printable += '?';
        else
            printable += text[at];
    });
    return printable;
}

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
    // Returns before maxLines - 1 is converted to an unsigned size, where a negative value would
    // turn huge.
    if (maxLines <= 0)
        return fitted;
    const bool tooMany = static_cast<int>(lines.size()) > maxLines;
    // One row is given up for the count: 10 lines with maxLines 4 show 3, and the last row reports
    // 7 more.
    const std::size_t shown = tooMany ? std::size_t(maxLines - 1) : lines.size();
    // printableText runs before the cut, so the width measured is that of the '?' drawn and no
    // multi-byte sequence is split.
    for (std::size_t i = 0; i < shown; ++i)
        fitted.push_back(MessageLine{lines[i].kind, cutToWidth(printableText(lines[i].text), glyphs, maxWidth)});
    if (tooMany) {
        const std::size_t more = lines.size() - shown;
        // The count line takes the kind of the first hidden line; tooMany guarantees that
        // lines[shown] exists.
        fitted.push_back(MessageLine{lines[shown].kind, cutToWidth(moreLinesText(more), glyphs, maxWidth)});
    }
    return fitted;
}
