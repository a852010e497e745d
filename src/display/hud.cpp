// The display drawn over the frame: status or help, the legend, the panel and the graph.
#include "display/hud.h"

#include "common/clock.h"
#include "common/shared_state.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "content/messages.h"
#include "content/variants.h"
#include "content/programs_gl.h"
#include "display/panel_text.h"
#include "display/overlay_gl.h"
#include "display/hud_text.h"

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
// The reads view's legend in the top right corner: the heat scale from no
// read to the most the march can take (the program's MAX_HEIGHT_READS), with
// its numbers under the ends and the middle.
const int LEGEND_WIDTH = 160;
const int LEGEND_HEIGHT = 10;
const char* const LEGEND_TITLE = "Height-map reads per pixel";

struct Legend {
    int left;
    int top;
    int most;
};

Legend readsLegend()
{
    Legend legend;
    legend.left = windowWidth - LEGEND_WIDTH - 2 * PANEL_MARGIN;
    legend.top = PANEL_MARGIN + font.cellHeight;
    legend.most = heightReadsMost(lightType);
    return legend;
}

void drawLegendShapes(const Legend& legend)
{
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    fillRect(legend.left - PANEL_MARGIN, 0, windowWidth, legend.top + LEGEND_HEIGHT + font.cellHeight + PANEL_MARGIN);
    for (int stop = 0; stop < 4; ++stop) {
        float from[3], to[3];
        heatColour(stop / 4.0f, from);
        heatColour((stop + 1) / 4.0f, to);
        const int x0 = legend.left + LEGEND_WIDTH * stop / 4, x1 = legend.left + LEGEND_WIDTH * (stop + 1) / 4;
        const int bottom = legend.top + LEGEND_HEIGHT;
        glColor4f(from[0], from[1], from[2], 1.0f);
        glVertex2i(x0, legend.top);
        glVertex2i(x0, bottom);
        glColor4f(to[0], to[1], to[2], 1.0f);
        glVertex2i(x1, bottom);
        glVertex2i(x1, legend.top);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void drawLegendText(const Legend& legend)
{
    setFontColor(1.0f, 1.0f, 1.0f);
    drawTextAt(LEGEND_TITLE, legend.left, PANEL_MARGIN);
    const int y = legend.top + LEGEND_HEIGHT + 1;
    const std::string most = std::to_string(legend.most), half = std::to_string(legend.most / 2);
    drawTextAt("0", legend.left, y);
    drawTextAt(half, legend.left + LEGEND_WIDTH / 2 - textWidth(half, font.glyphs) / 2, y);
    drawTextAt(most, legend.left + LEGEND_WIDTH - textWidth(most, font.glyphs), y);
}
} // namespace

// One begin and end for the whole display: the shapes of the graph and the
// panel first, then every text, which the font's batch draws over them at end.
void drawHud()
{
    const std::string text = composeHudText(currentHudValues());
    const std::vector<MessageLine> messages = contentMessages.lines(clockSeconds());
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
    const bool legend = surfaceView == VIEW_READS && !displayHelp;
    Legend reads;
    if (legend) {
        reads = readsLegend();
        drawLegendShapes(reads);
    }
    setFontColor(1.0f, 1.0f, 0.0f);
    font.drawText(text.c_str());
    if (legend)
        drawLegendText(reads);
    if (showFrameGraph)
        drawFrameGraphText(graph);
    if (!messages.empty())
        drawPanelText(panel);
    font.end();
}
