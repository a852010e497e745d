// The bitmap font on the real GDI and driver (Wine, llvmpipe): the measured
// face, the atlas texture as uploaded, and text drawn in window pixels.
#include "assets/shader.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "display/hud_text.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const GLenum GL_BUFFER_SIZE_ = 0x8764;
const GLenum GL_BUFFER_USAGE_ = 0x8765;
const GLenum GL_ARRAY_BUFFER_BINDING_ = 0x8894;

GLint bufferParameter(GLuint buffer, GLenum name)
{
    typedef void(APIENTRY * GetBufferParameteriv)(GLenum, GLenum, GLint*);
    const auto get = procAddressAs<GetBufferParameteriv>(wglGetProcAddress("glGetBufferParameteriv"));
    GLint value = -1;
    if (get) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        get(GL_ARRAY_BUFFER, name, &value);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return value;
}

struct Atlas {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
    unsigned char at(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
    // Highest alpha in the rectangle [left, right) x [top, bottom).
    int peak(int left, int top, int right, int bottom) const
    {
        int result = 0;
        for (int y = top; y < bottom && y < height; ++y)
            for (int x = left; x < right && x < width; ++x)
                result = at(x, y) > result ? at(x, y) : result;
        return result;
    }
};

Atlas readAtlas(GLuint texture)
{
    Atlas atlas;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &atlas.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &atlas.height);
    atlas.alpha.assign(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas.alpha.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return atlas;
}

} // namespace

TEST(GLFont, CreateMeasuresTheSelectedFaceAndUploadsTheAtlas)
{
    TestGLWindow window;
    ASSERT_TRUE(window.ok()) << window.error;
    GLFont f;
    ASSERT_TRUE(f.create());

    int sum = 0;
    for (const Glyph& g : f.glyphs)
        sum += g.advance;
    std::printf("face \"%s\", lfHeight %ld, lfQuality %d, cell %d x %d, widths sum %d, avg %d, max %d\n",
                f.faceName.c_str(), static_cast<long>(f.logFont.lfHeight), f.logFont.lfQuality, f.cellWidth,
                f.cellHeight, sum, f.charAvgWidth, f.charMaxWidth);

    // "Arial" is asked for; Wine maps it to Liberation Sans.
    EXPECT_STREQ(f.logFont.lfFaceName, "Arial");
    EXPECT_EQ(f.faceName, "Liberation Sans");
    EXPECT_EQ(f.pointSize, 10);
    EXPECT_EQ(f.logFont.lfHeight, -13); // 96 dpi
    EXPECT_EQ(f.logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(f.logFont.lfQuality, 5); // Windows 6.1

    // The line spacing is the font's own height plus its external leading.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f.fontHandle);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(f.cellHeight, metrics.tmHeight + metrics.tmExternalLeading);
    EXPECT_EQ(f.cellHeight, 15 + 0);
    EXPECT_EQ(f.charHeight, f.cellHeight);
    EXPECT_EQ(sum, 678);
    EXPECT_EQ(f.charMaxWidth, 13);
    EXPECT_EQ(f.cellWidth, 13 + 7 / 2);
    for (const Glyph& g : f.glyphs)
        EXPECT_LE(g.advance, f.charMaxWidth);

    ASSERT_NE(f.atlasTexture, 0u);
    glBindTexture(GL_TEXTURE_2D, f.atlasTexture);
    GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);

    // 10 cells of 16 x 15 pixels need 160 x 150: a 256 x 256 atlas.
    const Atlas atlas = readAtlas(f.atlasTexture);
    EXPECT_EQ(atlas.width, 256);
    EXPECT_EQ(atlas.height, 256);
    ASSERT_EQ(atlas.alpha.size(), 256u * 256u);
    int full = 0;
    for (unsigned char a : atlas.alpha)
        full += a == 254;
    EXPECT_EQ(atlas.peak(0, 0, atlas.width, atlas.height), 254); // white glyphs give 254
    EXPECT_GT(full, 500);

    // Every printable glyph has ink in its own cell; the space and the five
    // cells after the tilde (codes 127 to 131) are empty, and so is everything
    // outside the 10 x 10 grid.
    const int cw = f.cellWidth, chh = f.cellHeight;
    for (int code = CHAR_FIRST; code < CHAR_FIRST + 100; ++code) {
        const int i = code - CHAR_FIRST;
        const int left = (i % 10) * cw, top = (i / 10) * chh;
        const int peak = atlas.peak(left, top, left + cw, top + chh);
        if (code == ' ' || code > CHAR_LAST)
            EXPECT_EQ(peak, 0) << "cell of code " << code;
        else
            EXPECT_GT(peak, 128) << "cell of '" << static_cast<char>(code) << "'";
    }
    EXPECT_EQ(atlas.peak(10 * cw, 0, atlas.width, atlas.height), 0);
    EXPECT_EQ(atlas.peak(0, 10 * chh, atlas.width, atlas.height), 0);

    EXPECT_NE(f.vertexBuffer, 0u);
    EXPECT_EQ(bufferParameter(f.vertexBuffer, GL_BUFFER_SIZE_), 32768);
    EXPECT_EQ(bufferParameter(f.vertexBuffer, GL_BUFFER_USAGE_), static_cast<GLint>(GL_DYNAMIC_DRAW));

    // A second create rebuilds everything under the same names.
    const GLuint texture = f.atlasTexture, buffer = f.vertexBuffer;
    ASSERT_TRUE(f.create());
    EXPECT_EQ(f.atlasTexture, texture);
    EXPECT_EQ(f.vertexBuffer, buffer);
    EXPECT_EQ(readAtlas(f.atlasTexture).alpha, atlas.alpha);

    f.destroy();
    EXPECT_EQ(f.fontHandle, nullptr);
    EXPECT_EQ(f.atlasTexture, 0u);
    EXPECT_EQ(f.vertexBuffer, 0u);
    EXPECT_EQ(f.cellHeight, 15); // metrics outlive the resources
    f.destroy();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLFont, DestroyWithoutCreateDoesNothing)
{
    GLFont f;
    f.destroy();
    f.destroy();
    EXPECT_EQ(f.fontHandle, nullptr);
    EXPECT_EQ(f.atlasTexture, 0u);
    EXPECT_EQ(f.vertexBuffer, 0u);
    EXPECT_EQ(f.color[0], 1.0f);
    EXPECT_EQ(f.color[3], 1.0f);
    EXPECT_EQ(GLFont::screenDpi, 96);
}

namespace {

struct Frame {
    int width, height;
    std::vector<unsigned char> rgba;
    // Top-down row y, as the text sees the window.
    const unsigned char* pixel(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    }
    bool yellow(int x, int y) const
    {
        const unsigned char* p = pixel(x, y);
        return p[0] > 200 && p[1] > 200 && p[2] < 60;
    }
    int yellowInRows(int top, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom && y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += yellow(x, y);
        return n;
    }
};

Frame readFrame(int width, int height)
{
    Frame frame{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    return frame;
}

// What the caller had in place before the text: a program, unit 1 active
// with a texture of its own, a vertex array from a buffer.
GLuint callerProgram = 0;
GLuint callerTexture = 0;
GLuint callerBuffer = 0;

void setCallerState()
{
    if (!callerProgram) {
        callerProgram = linkProgram(0, compileShader(GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }", -1));
        glGenTextures(1, &callerTexture);
        glGenBuffers(1, &callerBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, callerBuffer);
        glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    }
    glUseProgram(callerProgram);
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, callerTexture);
    glBindBuffer(GL_ARRAY_BUFFER, callerBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
}

// Puts back the fixed-function state the text draws with, for the next draw.
void clearCallerState()
{
    glUseProgram(0);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void expectCallerStateKept(const GLfloat projection[16], const GLfloat modelview[16])
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat matrix[16];
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], projection[i]) << "projection " << i;
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], modelview[i]) << "modelview " << i;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    // Switches, blending, bindings, units, arrays and the program as they were
    // (texturing on unit 1, the active one, and on unit 0).
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    GLint value = -1;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ZERO);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_, &value);
    EXPECT_EQ(static_cast<GLuint>(value), callerBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), callerTexture);
    glGetIntegerv(0x84E0 /* GL_ACTIVE_TEXTURE */, &value);
    EXPECT_EQ(value, static_cast<GLint>(GL_TEXTURE1));
    glGetIntegerv(0x8B8D /* GL_CURRENT_PROGRAM */, &value);
    EXPECT_EQ(static_cast<GLuint>(value), callerProgram);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace

TEST(GLFont, TextInWindowPixelsOverTwoBatchesLeavesTheCallersState)
{
    const int size = 256;
    TestGLWindow window(size, size);
    ASSERT_TRUE(window.ok()) << window.error;
    GLFont f;
    ASSERT_TRUE(f.create());

    glViewport(0, 0, size, size);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, -3.0f);
    // The scene's capabilities: the quads must face the viewer and pass the depth test.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    setCallerState();
    f.begin();
    f.end();
    expectCallerStateKept(projection, modelview);
    clearCallerState();
    EXPECT_EQ(readFrame(size, size).yellowInRows(0, size), 0);

    // 12 lines of 25 characters: 300 quads, one full batch and 44 more.
    std::string text;
    for (int line = 0; line < 12; ++line)
        text += std::string(25, 'M') + (line < 11 ? "\n" : "");
    setCallerState();
    f.begin();
    f.color[0] = 1.0f;
    f.color[1] = 1.0f;
    f.color[2] = 0.0f;
    f.color[3] = 1.0f;
    f.drawText(text.c_str());
    f.end();
    expectCallerStateKept(projection, modelview);
    clearCallerState();

    const Frame frame = readFrame(size, size);
    for (int line = 0; line < 12; ++line)
        EXPECT_GT(frame.yellowInRows(1 + line * f.cellHeight, 1 + (line + 1) * f.cellHeight), 100)
            << "line " << line;
    EXPECT_EQ(frame.yellowInRows(1 + 12 * f.cellHeight, size), 0);
    // The pen starts at (1, 1): the top row and the left column stay clear.
    EXPECT_EQ(frame.yellowInRows(0, 1), 0);
    int leftColumn = 0;
    for (int y = 0; y < size; ++y)
        leftColumn += frame.yellow(0, y);
    EXPECT_EQ(leftColumn, 0);
    // Line breaks bring the pen back to the left: every line starts with ink at x = 2.
    int firstInk = size;
    for (int x = 0; x < size && firstInk == size; ++x)
        for (int y = 1 + 11 * f.cellHeight; y < 1 + 12 * f.cellHeight; ++y)
            if (frame.yellow(x, y)) {
                firstInk = x;
                break;
            }
    EXPECT_LE(firstInk, 3);
    f.destroy();
}

// The pixel grid is the client area of the window being drawn into, not that
// of the window in front: another program's window in the foreground, of
// another size, leaves the text's size alone.
TEST(GLFont, TextIsSizedFromItsOwnWindowWhateverIsInFront)
{
    TestGLWindow window(300, 200);
    ASSERT_TRUE(window.ok()) << window.error;
    GLFont f;
    ASSERT_TRUE(f.create());
    HWND other = CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_VISIBLE, 0, 0, 90, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(other);
    for (HWND front : {other, window.window}) {
        SetForegroundWindow(front);
        ASSERT_EQ(GetForegroundWindow(), front);
        f.begin();
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        f.end();
        // glOrtho(0, width, height, 0, ...): 2 / width and -2 / height on the diagonal.
        EXPECT_FLOAT_EQ(projection[0], 2.0f / 300.0f) << (front == other ? "other window in front" : "own window");
        EXPECT_FLOAT_EQ(projection[5], -2.0f / 200.0f) << (front == other ? "other window in front" : "own window");
    }
    DestroyWindow(other);
    f.destroy();
}

TEST(GLFont, CharacterOutsideTheAtlasIsAFatalStop)
{
    GLFont f;
    EXPECT_DEATH(f.drawChar(0, 0, '\x7f'), "ch >= CHAR_FIRST && ch <= CHAR_LAST");
    EXPECT_DEATH(f.drawChar(0, 0, '\x1f'), "Module: gl_font");
}

TEST(HudText, NumbersAsTheNativeBuildWritesThem)
{
    // Exponents with two digits under this C runtime too.
    HudValues values = {false, 60, 4, 16, false, 0, false, 0.00001f, -0.03f, 0};
    for (int step = 0; step < 30; ++step)
        values.parallaxBias += 0.001f;
    const std::string text = composeHudText(values);
    EXPECT_NE(text.find("Parallax scale: 1e-05\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Parallax bias: 5.3551e-09\n"), std::string::npos) << text;
}
