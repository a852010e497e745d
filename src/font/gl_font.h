// The bitmap font: bold 10-point "Arial" rasterised with GDI into a 10 x 10
// atlas of the printable ASCII characters, uploaded as an alpha texture, and
// text drawn from it as textured quads in window pixels, batched in a mapped
// vertex buffer.
#pragma once

#include "font/glyph_layout.h"

#include <windows.h>

#include <string>

class DibImage;

class GLFont {
public:
    // Sets the defaults; reads the screen's dpi and picks the font quality
    // if no construction has managed to yet.
    GLFont();
    ~GLFont();
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    // Builds the GDI font, the metrics, the glyph table, the atlas texture and
    // the vertex buffer; needs a current rendering context.
    bool create();
    // Releases the font handle, the texture and the buffer that exist; safe
    // to repeat.
    void destroy();

    // Sets up the GL state for text in window pixels, binds the atlas and
    // maps the vertex buffer, saving what it changes. Between begin and end
    // the caller draws nothing else with GL but untextured quads of its own.
    void begin();
    // Lays out text from pixel (1, 1), one line per line break.
    void drawText(const char* text);
    // Appends the quad of ch (CHAR_FIRST to CHAR_LAST) with its top-left at x, y.
    void drawChar(int x, int y, char ch);
    // Draws what is left in the batch and restores the GL state that begin saved.
    void end();

    std::string faceName;  // "Arial" asked for, then the face GDI selected
    int pointSize;
    int cellHeight;  // atlas cell height, and the line spacing
    int cellWidth;
    int charHeight;  // height of every glyph quad
    int charAvgWidth;
    int charMaxWidth;
    GlyphBatch batch;  // quadCount and vertexCursor of the current batch
    unsigned int atlasTexture;
    unsigned int vertexBuffer;
    float color[4];  // RGBA of the next characters
    HFONT fontHandle;
    LOGFONTA logFont;
    Glyph glyphs[GLYPH_COUNT];  // entry c - CHAR_FIRST describes character c

    int savedProgram = 0;      // of the caller, for end
    int savedArrayBuffer = 0;

    static int screenDpi;  // LOGPIXELSY of the screen, 0 until read
    static BYTE fontQuality;  // lfQuality of new fonts, 0 until chosen

private:
    bool buildGlyphAtlas();
    bool extractFontMetrics();
    bool createAtlasTexture(const DibImage& image);

    void beginBatch();
    void flushBatch();
    static void drawBatch(void* owner, int quadCount);
};

// The one font of the program.
extern GLFont font;
