// The bitmap font: its GDI atlas, its vertex buffer and its batched text.
#include "font/gl_font.h"

#include "assets/dib_image.h"
#include "assets/texture.h"
#include "gl/fatal.h"
#include "gl/opengl.h"

#include <cstddef>
#include <cstring>
#include <vector>

GLFont font;

int GLFont::screenDpi = 0;
BYTE GLFont::fontQuality = 0;

namespace {

const char* const FONT_FACE = "Arial";
const int FONT_POINT_SIZE = 10;

HDC screenDC()
{
    return GetDCEx(GetDesktopWindow(), nullptr, DCX_CACHE | DCX_WINDOW);
}

void* mapVertexBuffer(void*)
{
    return glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
}

void unmapVertexBuffer(void*)
{
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

const void* bufferOffset(std::size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

GLFont::GLFont()
    : pointSize(0), cellHeight(0), cellWidth(0), charHeight(0), charAvgWidth(0), charMaxWidth(0),
      batch(this, mapVertexBuffer, unmapVertexBuffer, drawBatch), atlasTexture(0), vertexBuffer(0),
      color{1.0f, 1.0f, 1.0f, 1.0f}, fontHandle(nullptr), logFont(), glyphs()
{
    if (screenDpi == 0) {
        if (HDC dc = screenDC()) {
            screenDpi = GetDeviceCaps(dc, LOGPIXELSY);
            ReleaseDC(GetDesktopWindow(), dc);
        }
    }
    if (fontQuality == 0) {
        const DWORD version = GetVersion();
        fontQuality = fontQualityFor(LOBYTE(LOWORD(version)), HIBYTE(LOWORD(version)));
    }
}

GLFont::~GLFont()
{
    destroy();
}

bool GLFont::create()
{
    faceName = FONT_FACE;
    pointSize = FONT_POINT_SIZE;

    std::memset(&logFont, 0, sizeof logFont);
    logFont.lfHeight = logFontHeight(pointSize, screenDpi);
    logFont.lfWeight = FW_BOLD;
    logFont.lfCharSet = ANSI_CHARSET;
    logFont.lfOutPrecision = OUT_STROKE_PRECIS;
    logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    logFont.lfQuality = fontQuality;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    copyFaceName(logFont.lfFaceName, faceName);

    HFONT newFont = CreateFontIndirectA(&logFont);
    if (!newFont)
        return false;
    if (fontHandle)
        DeleteObject(fontHandle);
    fontHandle = newFont;

    if (!buildGlyphAtlas()) {
        destroy();
        return false;
    }

    // A second create keeps the names it already has and gives them new storage.
    if (!vertexBuffer)
        glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, VERTEX_BUFFER_SIZE, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GLFont::destroy()
{
    if (fontHandle) {
        DeleteObject(fontHandle);
        fontHandle = nullptr;
    }
    deleteTexture(atlasTexture);
    if (vertexBuffer) {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
}

bool GLFont::extractFontMetrics()
{
    HDC dc = screenDC();
    if (!dc)
        return false;
    HGDIOBJ oldFont = SelectObject(dc, fontHandle);

    char face[128] = {};
    GetTextFaceA(dc, sizeof face, face);
    faceName = face;

    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    cellHeight = charHeight = metrics.tmHeight + metrics.tmExternalLeading;

    for (int c = CHAR_FIRST; c <= CHAR_LAST; ++c) {
        const char text[1] = {static_cast<char>(c)};
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text, 1, &extent);
        glyphs[c - CHAR_FIRST].advance = extent.cx;
    }
    const CellMetrics cells = measureCells(glyphs);
    charMaxWidth = cells.charMaxWidth;
    charAvgWidth = cells.charAvgWidth;
    cellWidth = cells.cellWidth;

    SelectObject(dc, oldFont);
    ReleaseDC(GetDesktopWindow(), dc);
    return true;
}

bool GLFont::buildGlyphAtlas()
{
    if (!extractFontMetrics())
        return false;

    const int atlasHeight = atlasSize(ATLAS_GRID_SIZE * cellHeight);
    const int atlasWidth = atlasSize(ATLAS_GRID_SIZE * cellWidth);
    DibImage image;
    if (!image.create(atlasWidth, atlasHeight)) {
        image.destroy();
        return false;
    }

    // White glyphs on black: their luminance becomes the atlas alpha.
    image.selectBitmap();
    HGDIOBJ oldFont = SelectObject(image.dc, fontHandle);
    const COLORREF oldColor = SetTextColor(image.dc, RGB(255, 255, 255));
    SetBkMode(image.dc, TRANSPARENT);

    RECT all = {0, 0, atlasWidth, atlasHeight};
    FillRect(image.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    // Default text alignment: each position is the top-left of the cell.
    // The last five cells of the bottom row stay black.
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        int left = 0;
        int top = 0;
        glyphCellOrigin(i, cellWidth, cellHeight, left, top);
        const char text[1] = {static_cast<char>(CHAR_FIRST + i)};
        TextOutA(image.dc, left, top, text, 1);
    }

    SetTextColor(image.dc, oldColor);
    SelectObject(image.dc, oldFont);
    image.deselectBitmap();
    GdiFlush();  // the bits are read directly next

    generateTexCoords(glyphs, cellWidth, cellHeight, image.width, image.height);
    const bool result = createAtlasTexture(image);
    image.destroy();
    return result;
}

bool GLFont::createAtlasTexture(const DibImage& image)
{
    // Rows top first: t = 0 is the top edge of the atlas.
    std::vector<unsigned char> alpha(static_cast<std::size_t>(image.width) * image.height, 0);
    image.copyToLuminance(alpha.data());

    if (!atlasTexture)
        glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Power-of-two rows: the default unpack alignment fits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GLFont::begin()
{
    // Window pixels of the window being drawn into (the one whose device
    // context is current), whichever window is in front; without one, the
    // viewport's size.
    int width = 0;
    int height = 0;
    RECT client = {};
    HDC target = wglGetCurrentDC();
    HWND window = target ? WindowFromDC(target) : nullptr;
    if (window && GetClientRect(window, &client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
    } else {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
    }

    // Everything changed below is saved here and put back by end, so that
    // the scene and the overlays can be drawn in any order: the switches,
    // blending and alpha test, the current colour, lighting, every unit's
    // texture binding and the active unit, the matrix mode; the client
    // arrays with the client-active unit and the array buffer; the program.
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT |
                 GL_TRANSFORM_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glGetIntegerv(GL_CURRENT_PROGRAM, &savedProgram);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &savedArrayBuffer);
    if (savedProgram)
        glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);

    // Three ways to draw the same pixels for less, which a software renderer
    // feels. The quads have whole-pixel corners, so with multisampling each
    // covers all samples of its pixels or none, and every sample of a pixel
    // takes its one colour: drawn single-sampled, each fragment fills all
    // samples with that colour, the same. A transparent texel blends to the
    // colour already there, so the alpha test drops it before the blend. The
    // text lies at depth 0.5, in front of anything the camera can show (the
    // nearest cube face stays well beyond where depth 0.5 falls), and nothing
    // reads depth after it: the depth test can be off.
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_MULTISAMPLE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    beginBatch();
}

void GLFont::drawText(const char* text)
{
    layoutText(text, glyphs, cellHeight, [this](int x, int y, char c) { drawChar(x, y, c); });
}

void GLFont::drawChar(int x, int y, char ch)
{
    ORVALA_ASSERT(ch >= CHAR_FIRST && ch <= CHAR_LAST, "gl_font");
    batch.addQuad(x, y, charHeight, glyphs[ch - CHAR_FIRST], color);
}

void GLFont::end()
{
    flushBatch();
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(savedArrayBuffer));

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    if (savedProgram)
        glUseProgram(static_cast<GLuint>(savedProgram));
}

void GLFont::beginBatch()
{
    batch.begin();
}

void GLFont::flushBatch()
{
    batch.flush();
}

// The buffer is still bound to GL_ARRAY_BUFFER: the pointers are offsets into it.
void GLFont::drawBatch(void*, int quadCount)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_INT, sizeof(GlyphVertex), bufferOffset(offsetof(GlyphVertex, pos)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphVertex), bufferOffset(offsetof(GlyphVertex, texCoord)));
    glColorPointer(4, GL_FLOAT, sizeof(GlyphVertex), bufferOffset(offsetof(GlyphVertex, color)));
    glDrawArrays(GL_QUADS, 0, 4 * quadCount);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}
