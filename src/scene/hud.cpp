#include "scene/hud.h"

#include "common/shared_state.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "scene/content.h"
#include "scene/content_gl.h"
#include "scene/frame_graph.h"
#include "scene/hud_text.h"

#include <string>
#include <vector>

namespace {
const int PANEL_MARGIN = 4;  // pixels between the text and the backing's edge

void setColor(float red, float green, float blue)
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

// Text in the font's current colour with its first line's top-left at x, y.
void drawTextAt(const std::string& text, int x, int y)
{
    const int dx = x - PEN_ORIGIN;
    const int dy = y - PEN_ORIGIN;
    layoutText(text.c_str(), font.glyphs, font.cellHeight,
               [dx, dy](int penX, int penY, char c) { font.drawChar(penX + dx, penY + dy, c); });
}

// The last frames' times as bars over the bottom of the window, green up to
// a 60 Hz frame, yellow up to 30 Hz, red beyond, with guide lines at those two
// times and the figures above. Returns the graph's top row.
int drawFrameGraph()
{
    const FrameGraphLayout layout = layoutFrameGraph(frameGraph, windowWidth, windowHeight);
    const int bottom = layout.top + layout.height;
    const int textTop = layout.top - font.cellHeight - 2;
    const std::string figures = composeFrameFiguresText(frameGraph.figures());

    font.begin();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    fillRect(layout.left, textTop, layout.left + layout.width, bottom);
    const int first = frameGraph.count() - layout.barCount;
    for (int i = 0; i < layout.barCount; ++i) {
        const FrameGraphBar& bar = layout.bars[i];
        const double ms = frameGraph.frameMs(first + i);
        if (ms <= FRAME_GRAPH_GUIDE_60_MS)
            glColor4f(0.35f, 0.9f, 0.35f, 0.9f);
        else if (ms <= FRAME_GRAPH_GUIDE_30_MS)
            glColor4f(1.0f, 0.85f, 0.2f, 0.9f);
        else
            glColor4f(1.0f, 0.35f, 0.3f, 0.9f);
        fillRect(bar.x, bar.top, bar.x + bar.width, bar.top + bar.height);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    for (int y : {layout.guide60Y, layout.guide30Y})
        fillRect(layout.left, y, layout.left + layout.width, y + 1);
    glEnd();
    glEnable(GL_TEXTURE_2D);

    setColor(1.0f, 1.0f, 1.0f);
    drawTextAt(figures, PANEL_MARGIN, textTop + 1);
    setColor(0.85f, 0.85f, 0.85f);
    drawTextAt("16.7 ms", PANEL_MARGIN, layout.guide60Y - font.cellHeight);
    drawTextAt("33.3 ms", PANEL_MARGIN, layout.guide30Y - font.cellHeight);
    font.end();
    return textTop;
}

// The reload messages over the bottom of the window (above the frame graph
// when it shows): light text on a dark backing, so that it reads over the
// bright brick and the sky alike.
void drawMessagePanel(const std::vector<MessageLine>& all, int bottom)
{
    const int maxWidth = windowWidth - 2 * PANEL_MARGIN;
    const std::vector<MessageLine> lines = fitMessageLines(all, font.glyphs, maxWidth, MAX_MESSAGE_LINES);
    int width = 0;
    for (const MessageLine& line : lines) {
        const int lineWidth = textWidth(line.text, font.glyphs);
        width = lineWidth > width ? lineWidth : width;
    }
    const int top = bottom - static_cast<int>(lines.size()) * font.cellHeight - 2 * PANEL_MARGIN;

    font.begin();
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.7f);
    glBegin(GL_QUADS);
    fillRect(0, top, width + 2 * PANEL_MARGIN, bottom);
    glEnd();
    glEnable(GL_TEXTURE_2D);

    int y = top + PANEL_MARGIN;
    for (const MessageLine& line : lines) {
        switch (line.kind) {
        case MESSAGE_ERROR:
            setColor(1.0f, 0.5f, 0.45f);
            break;
        case MESSAGE_WARNING:
            setColor(1.0f, 0.8f, 0.35f);
            break;
        case MESSAGE_NOTICE:
            setColor(0.55f, 1.0f, 0.55f);
            break;
        }
        drawTextAt(line.text, PANEL_MARGIN, y);
        y += font.cellHeight;
    }
    font.end();
}
} // namespace

void drawHud()
{
    const std::string text = composeHudText(currentHudValues());
    font.begin();
    setColor(1.0f, 1.0f, 0.0f);
    font.drawText(text.c_str());
    font.end();

    const int panelBottom = showFrameGraph ? drawFrameGraph() : windowHeight;
    const std::vector<MessageLine> messages = contentMessages.lines(contentClockSeconds());
    if (!messages.empty())
        drawMessagePanel(messages, panelBottom);
}
