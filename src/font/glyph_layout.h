// The platform-free half of the bitmap font: the glyph table and its atlas
// layout, the metrics arithmetic, the pen walk of a string and the batching of
// glyph quads into a mapped vertex buffer. gl_font.cpp wraps it with GDI and GL.
#pragma once

#include <string>

const int CHAR_FIRST = 32;  // space, the first character with a glyph
const int CHAR_LAST = 126;  // the tilde, the last one
const int GLYPH_COUNT = CHAR_LAST - CHAR_FIRST + 1;
const int ATLAS_GRID_SIZE = 10;  // cells per atlas row, and rows of cells
const int MAX_QUADS_PER_BATCH = 256;
const int VERTEX_BUFFER_SIZE = 32768;  // MAX_QUADS_PER_BATCH quads of 4 GlyphVertex
const int SPACES_PER_TAB = 4;
const int PEN_ORIGIN = 1;  // drawText starts at (1, 1); line breaks return x to 1
const int FACE_NAME_SIZE = 32;  // LOGFONTA::lfFaceName

// One character of the atlas. The texture pairs are the corners of its
// rectangle: [0] top-left, [1] bottom-left, [2] top-right, [3] bottom-right.
struct Glyph {
    int advance;  // pen advance, and the width of the quad and of the rectangle
    float texCoords[4][2];
};

// One vertex of the text buffer, the layout glVertexPointer and friends read.
struct GlyphVertex {
    int pos[2];  // window pixels, origin top-left, y down; offset 0
    float texCoord[2];  // offset 8
    float color[4];  // RGBA, offset 16
};
static_assert(sizeof(GlyphVertex) == 32, "GlyphVertex must stay 32 tightly packed bytes");
static_assert(MAX_QUADS_PER_BATCH * 4 * sizeof(GlyphVertex) == VERTEX_BUFFER_SIZE,
              "one full batch fills the vertex buffer exactly");

// lfHeight for a font of pointSize points on a screen of dpi pixels per inch:
// minus pointSize * dpi / 72 rounded to nearest, as MulDiv does.
int logFontHeight(int pointSize, int dpi);

// lfQuality for the Windows version: ClearType (5) from XP (5.1) on, except on
// Server 2003 (5.2); antialiased (4) before.
unsigned char fontQualityFor(int majorVersion, int minorVersion);

// Copies name with its terminating zero into a FACE_NAME_SIZE buffer; a name
// that does not fit leaves the buffer an empty string.
void copyFaceName(char destination[FACE_NAME_SIZE], const std::string& name);

// Smallest power of two not below target, searched from the target's lowest
// set bit upwards (128 gives 128, 160 gives 256).
int atlasSize(int target);

struct CellMetrics {
    int charMaxWidth;
    int charAvgWidth;  // mean advance, truncated
    int cellWidth;  // widest glyph plus half the mean, truncated
};
// Cell metrics from the advances of all GLYPH_COUNT glyphs.
CellMetrics measureCells(const Glyph glyphs[GLYPH_COUNT]);

// Top-left pixel of the atlas cell of glyph index (character CHAR_FIRST + index):
// rows top to bottom, ATLAS_GRID_SIZE columns left to right.
void glyphCellOrigin(int index, int cellWidth, int cellHeight, int& left, int& top);

// Texture rectangles of all glyphs in an atlas of atlasWidth x atlasHeight
// pixels, t = 0 at the top row. Each rectangle is advance wide, cellHeight high.
void generateTexCoords(Glyph glyphs[GLYPH_COUNT], int cellWidth, int cellHeight, int atlasWidth,
                       int atlasHeight);

// Lays out text from the pen origin and calls drawChar(x, y, c) for each of
// the characters 33 to 126. A space advances by the space glyph, except right
// after a carriage return; a tab by SPACES_PER_TAB spaces; a line feed or a
// carriage return starts a new line lineHeight below; every other byte is
// skipped without moving the pen. There is no wrapping and no clipping.
template <typename DrawChar>
void layoutText(const char* text, const Glyph glyphs[GLYPH_COUNT], int lineHeight, DrawChar&& drawChar)
{
    const int spaceAdvance = glyphs[0].advance;
    int x = PEN_ORIGIN;
    int y = PEN_ORIGIN;
    unsigned char previous = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            if (previous != '\r')
                x += spaceAdvance;
        } else if (c == '\n' || c == '\r') {
            x = PEN_ORIGIN;
            y += lineHeight;
        } else if (c == '\t') {
            x += SPACES_PER_TAB * spaceAdvance;
        } else if (c > CHAR_FIRST && c <= CHAR_LAST) {
            drawChar(x, y, static_cast<char>(c));
            x += glyphs[c - CHAR_FIRST].advance;
        }
        previous = c;
    }
}

// Glyph quads written into a mapped vertex buffer and drawn MAX_QUADS_PER_BATCH
// at a time. The GL side is three plain functions, so the batching itself
// needs no GL: map gives the write-only mapping (or null when the buffer
// cannot be mapped), unmap releases it, draw draws the first quadCount quads.
class GlyphBatch {
public:
    using MapFunction = void* (*)(void* owner);
    using UnmapFunction = void (*)(void* owner);
    using DrawFunction = void (*)(void* owner, int quadCount);

    GlyphBatch(void* owner, MapFunction map, UnmapFunction unmap, DrawFunction draw);

    // Starts an empty batch at the start of a fresh mapping.
    void begin();
    // Unmaps the buffer if it is mapped, then draws the batch if it holds any
    // quad. quadCount keeps its value until the next begin.
    void flush();
    // Writes the quad of glyph at (x, y), height high, in color; a full batch
    // is drawn and the buffer mapped again. With no mapping the quad is
    // dropped: nothing is written and nothing counted.
    void addQuad(int x, int y, int height, const Glyph& glyph, const float color[4]);

    int quadCount;  // quads written since the buffer was last mapped
    GlyphVertex* vertexCursor;  // next vertex to write; null while unmapped

private:
    void* owner;
    MapFunction map;
    UnmapFunction unmap;
    DrawFunction draw;
};
