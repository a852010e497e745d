// The frame-time graph's drawing and the pieces of the overlay the panel shares.
#include "display/overlay_gl.h"

#include "assets/texture.h"
#include "common/shared_state.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "display/panel_text.h"
#include "display/frame_graph.h"

#include <string>
#include <vector>

void setFontColor(float red, float green, float blue)
{
    font.color[0] = red;
    font.color[1] = green;
    font.color[2] = blue;
    font.color[3] = 1.0f;
}

void fillRect(int left, int top, int right, int bottom)
{
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
}

void drawTextAt(const std::string& text, int x, int y)
{
    const int dx = x - PEN_ORIGIN;
    const int dy = y - PEN_ORIGIN;
    layoutText(text.c_str(), font.glyphs, font.cellHeight,
               [dx, dy](int penX, int penY, char c) { font.drawChar(penX + dx, penY + dy, c); });
}

namespace {
GLuint graphTexture = 0;
std::vector<unsigned char> graphImage;

// The bars, drawn as one quad with a picture of them; the font's atlas is
// bound again afterwards.
void drawGraphBars(const FrameGraphLayout& layout)
{
    const int columns = drawFrameGraphImage(frameGraph, layout, graphImage);
    if (columns <= 0 || layout.height <= 0)
        return;
    if (!graphTexture)
        graphTexture = createBoundTexture(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, graphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, columns, layout.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, graphImage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The quad reaches up to the tallest bar only: every pixel it covers is
    // textured, and a software renderer pays for each.
    int tallest = 0;
    for (int i = 0; i < layout.barCount; ++i)
        tallest = layout.bars[i].height > tallest ? layout.bars[i].height : tallest;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const int left = layout.left, right = layout.left + layout.width;
    const int bottom = layout.top + layout.height, top = bottom - tallest;
    const float topT = static_cast<float>(layout.height - tallest) / static_cast<float>(layout.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, topT);
    glVertex2i(left, top);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(1.0f, topT);
    glVertex2i(right, top);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, font.atlasTexture);
}

} // namespace

FrameGraphOverlay frameGraphOverlay()
{
    FrameGraphOverlay overlay;
    overlay.layout = layoutFrameGraph(frameGraph, windowWidth, windowHeight);
    overlay.figures = composeFrameFiguresText(frameGraph.figures());
    overlay.top = overlay.layout.top - font.cellHeight - 2;
    return overlay;
}

void drawFrameGraphShapes(const FrameGraphOverlay& overlay)
{
    const FrameGraphLayout& layout = overlay.layout;
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    // A backing behind the figures alone: blending a band across the whole
    // window would cost a software renderer more than the rest of the display.
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    fillRect(layout.left, overlay.top, layout.left + textWidth(overlay.figures, font.glyphs) + 2 * PANEL_MARGIN,
             layout.top);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    for (int y : {layout.guide60Y, layout.guide30Y})
        fillRect(layout.left, y, layout.left + layout.width, y + 1);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    drawGraphBars(layout);
}

void drawFrameGraphText(const FrameGraphOverlay& overlay)
{
    setFontColor(1.0f, 1.0f, 1.0f);
    drawTextAt(overlay.figures, PANEL_MARGIN, overlay.top + 1);
    setFontColor(0.85f, 0.85f, 0.85f);
    drawTextAt("16.7 ms", PANEL_MARGIN, overlay.layout.guide60Y - font.cellHeight);
    drawTextAt("33.3 ms", PANEL_MARGIN, overlay.layout.guide30Y - font.cellHeight);
}

void deleteFrameGraphTexture()
{
    deleteTexture(graphTexture);
}
