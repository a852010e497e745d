// Glyph metrics laid out in the atlas, and text laid out as quads.
#include "font/glyph_layout.h"

#include <cstring>

// Turns glyph advances into atlas cells, texture rectangles and finally vertices in a mapped
// buffer. The advances must be filled in first, since measureCells and generateTexCoords both read
// them, and addQuad then copies the corner pairs generateTexCoords stored. A GlyphBatch is mapped
// while vertexCursor is set: begin maps, addQuad writes, and flush unmaps before drawing. A partly
// filled batch reaches the screen only through a final flush.
int logFontHeight(int pointSize, int dpi)
{
    // Adding 36, half of 72, rounds to nearest: 10 points at 96 dpi give (960 + 36) / 72 = 13,
    // returned as -13. GDI reads a negative height as character height, not cell height.
    return -((pointSize * dpi + 36) / 72);
}

unsigned char fontQualityFor(int majorVersion, int minorVersion)
{
    const bool clearType = majorVersion >= 6 || (majorVersion == 5 && minorVersion == 1);
    return clearType ? 5 : 4;  // CLEARTYPE_QUALITY : ANTIALIASED_QUALITY
}

void copyFaceName(char destination[FACE_NAME_SIZE], const std::string& name)
{
    // Strictly less, to leave room for the terminating zero: 31 characters fit, 32 do not.
    if (name.size() < static_cast<std::size_t>(FACE_NAME_SIZE))
        std::memcpy(destination, name.c_str(), name.size() + 1);
    else
        destination[0] = '\0';
}

int atlasSize(int target)
{
    const unsigned int wanted = static_cast<unsigned int>(target);
    // For 160 (128 + 32) this starts at 32 and doubles through 64 and 128 to 256. A target of 0
    // gives 0 without entering the loop.
    unsigned int size = wanted & (~wanted + 1);  // lowest set bit
    while (size < wanted)
        size <<= 1;
    return static_cast<int>(size);
}

CellMetrics measureCells(const Glyph glyphs[GLYPH_COUNT])
{
    CellMetrics metrics = {0, 0, 0};
    int sum = 0;
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        sum += glyphs[i].advance;
        if (glyphs[i].advance > metrics.charMaxWidth)
            metrics.charMaxWidth = glyphs[i].advance;
    }
    metrics.charAvgWidth = sum / GLYPH_COUNT;
    // With a widest advance of 13 and a mean of 7, cells are 13 + 3 = 16 wide, which keeps
    // neighbouring glyphs apart.
    metrics.cellWidth = metrics.charMaxWidth + metrics.charAvgWidth / 2;
    return metrics;
}

void glyphCellOrigin(int index, int cellWidth, int cellHeight, int& left, int& top)
{
    // 'A' (65) has index 33, so it sits in column 3 of row 3.
    left = (index % ATLAS_GRID_SIZE) * cellWidth;
    top = (index / ATLAS_GRID_SIZE) * cellHeight;
}

void generateTexCoords(Glyph glyphs[GLYPH_COUNT], int cellWidth, int cellHeight, int atlasWidth,
                       int atlasHeight)
{
    const float w = static_cast<float>(atlasWidth);
    const float h = static_cast<float>(atlasHeight);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        int left = 0;
        int top = 0;
        glyphCellOrigin(i, cellWidth, cellHeight, left, top);
        // Only the advance is covered, so the padding at the right of the cell stays outside the
        // quad.
        const int right = left + glyphs[i].advance;
        const int bottom = top + cellHeight;
        float(&t)[4][2] = glyphs[i].texCoords;
        t[0][0] = left / w;
        t[0][1] = top / h;
        t[1][0] = left / w;
        t[1][1] = bottom / h;
        t[2][0] = right / w;
        t[2][1] = top / h;
        t[3][0] = right / w;
        t[3][1] = bottom / h;
    }
}

namespace {

void setVertex(GlyphVertex& vertex, int x, int y, const float texCoord[2], const float color[4])
{
    vertex.pos[0] = x;
    vertex.pos[1] = y;
    vertex.texCoord[0] = texCoord[0];
    vertex.texCoord[1] = texCoord[1];
    for (int i = 0; i < 4; ++i)
        vertex.color[i] = color[i];
}

}  // namespace

GlyphBatch::GlyphBatch(void* owner, MapFunction map, UnmapFunction unmap, DrawFunction draw)
    : quadCount(0), vertexCursor(nullptr), owner(owner), map(map), unmap(unmap), draw(draw)
{
}

void GlyphBatch::begin()
{
    quadCount = 0;
    vertexCursor = static_cast<GlyphVertex*>(map(owner));
}

void GlyphBatch::flush()
{
    if (vertexCursor) {
        // Must precede the draw: GL refuses to draw from a buffer that is still mapped.
        unmap(owner);
        vertexCursor = nullptr;
    }
    if (quadCount > 0)
        draw(owner, quadCount);
}

void GlyphBatch::addQuad(int x, int y, int height, const Glyph& glyph, const float color[4])
{
    if (!vertexCursor)
        return;
    const int w = glyph.advance;
    // Counter-clockwise on the screen (y down): front-facing by default.
    setVertex(vertexCursor[0], x, y, glyph.texCoords[0], color);
    setVertex(vertexCursor[1], x, y + height, glyph.texCoords[1], color);
    // Corners 3 and 2 swap here because the table runs row-wise per side while a quad needs its
    // vertices in perimeter order.
    setVertex(vertexCursor[2], x + w, y + height, glyph.texCoords[3], color);
    setVertex(vertexCursor[3], x + w, y, glyph.texCoords[2], color);
    vertexCursor += 4;
    // Flushing as soon as the batch is full keeps the cursor from ever starting a write past the
    // buffer's end.
    if (++quadCount == MAX_QUADS_PER_BATCH) {
        flush();
        begin();
    }
}
