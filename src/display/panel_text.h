// The message panel's lines as drawn: how many of them show (a fixed most)
// and where each is cut to the window's width, measured with the font's
// glyphs. Platform-free.
#pragma once

#include "content/messages.h"
#include "font/glyph_layout.h"

#include <string>
#include <vector>

// The panel's lines as drawn: at most maxLines (the last of them then says
// how many more there are), each made printable and cut to maxWidth pixels
// with "..." at its end.
std::vector<MessageLine> fitMessageLines(const std::vector<MessageLine>& lines, const Glyph glyphs[GLYPH_COUNT],
                                         int maxWidth, int maxLines);

// text as the font draws it: the font holds printable ASCII only, so each
// other character that a valid UTF-8 sequence encodes (a folder's name in
// Cyrillic, say) becomes one '?'; the other bytes stay as they are.
std::string printableText(const std::string& text);

// Width in pixels of text laid out on one line (tabs and unknown bytes as layoutText takes them).
int textWidth(const std::string& text, const Glyph glyphs[GLYPH_COUNT]);
