#include "scene/hud.h"

#include "common/shared_state.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "scene/content.h"
#include "scene/content_gl.h"
#include "scene/overlay_gl.h"
#include "scene/hud_text.h"

#include <string>
#include <vector>

namespace {
// The reload messages over the bottom of the window (above the frame graph
// when it shows): light text on a dark backing, so that it reads over the
// bright brick and the sky alike.
struct MessagePanel {
    std::vector<MessageLine> lines;
    int top;
    int bottom;
    int width;
};

MessagePanel messagePanel(const std::vector<MessageLine>& all, int bottom)
{
    MessagePanel panel;
    panel.lines = fitMessageLines(all, font.glyphs, windowWidth - 2 * PANEL_MARGIN, MAX_MESSAGE_LINES);
    panel.width = 0;
    for (const MessageLine& line : panel.lines) {
        const int lineWidth = textWidth(line.text, font.glyphs);
        panel.width = lineWidth > panel.width ? lineWidth : panel.width;
    }
    panel.bottom = bottom;
    panel.top = bottom - static_cast<int>(panel.lines.size()) * font.cellHeight - 2 * PANEL_MARGIN;
    return panel;
}

void drawPanelBacking(const MessagePanel& panel)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.7f);
    glBegin(GL_QUADS);
    fillRect(0, panel.top, panel.width + 2 * PANEL_MARGIN, panel.bottom);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void drawPanelText(const MessagePanel& panel)
{
    int y = panel.top + PANEL_MARGIN;
    for (const MessageLine& line : panel.lines) {
        switch (line.kind) {
        case MESSAGE_ERROR:
            setFontColor(1.0f, 0.5f, 0.45f);
            break;
        case MESSAGE_WARNING:
            setFontColor(1.0f, 0.8f, 0.35f);
            break;
        case MESSAGE_NOTICE:
            setFontColor(0.55f, 1.0f, 0.55f);
            break;
        }
        drawTextAt(line.text, PANEL_MARGIN, y);
        y += font.cellHeight;
    }
}
} // namespace

// One begin and end for the whole display: the shapes of the graph and the
// panel first, then every text, which the font's batch draws over them at end.
void drawHud()
{
    const std::string text = composeHudText(currentHudValues());
    const std::vector<MessageLine> messages = contentMessages.lines(contentClockSeconds());
    font.begin();
    FrameGraphOverlay graph;
    int panelBottom = windowHeight;
    if (showFrameGraph) {
        graph = frameGraphOverlay();
        drawFrameGraphShapes(graph);
        panelBottom = graph.top;
    }
    MessagePanel panel;
    if (!messages.empty()) {
        panel = messagePanel(messages, panelBottom);
        drawPanelBacking(panel);
    }
    setFontColor(1.0f, 1.0f, 0.0f);
    font.drawText(text.c_str());
    if (showFrameGraph)
        drawFrameGraphText(graph);
    if (!messages.empty())
        drawPanelText(panel);
    font.end();
}
