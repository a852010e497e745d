#include "scene/hud.h"

#include "common/shared_state.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "scene/content.h"
#include "scene/content_gl.h"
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

// The reload messages over the bottom of the window: light text on a dark
// backing, so that it reads over the bright brick and the sky alike.
void drawMessagePanel(const std::vector<MessageLine>& all)
{
    const int maxWidth = windowWidth - 2 * PANEL_MARGIN;
    const std::vector<MessageLine> lines = fitMessageLines(all, font.glyphs, maxWidth, MAX_MESSAGE_LINES);
    int width = 0;
    for (const MessageLine& line : lines) {
        const int lineWidth = textWidth(line.text, font.glyphs);
        width = lineWidth > width ? lineWidth : width;
    }
    const int top = windowHeight - static_cast<int>(lines.size()) * font.cellHeight - 2 * PANEL_MARGIN;

    font.begin();
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.7f);
    glBegin(GL_QUADS);
    glVertex2i(0, top);
    glVertex2i(0, windowHeight);
    glVertex2i(width + 2 * PANEL_MARGIN, windowHeight);
    glVertex2i(width + 2 * PANEL_MARGIN, top);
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
        const int dx = PANEL_MARGIN - PEN_ORIGIN;
        const int dy = y - PEN_ORIGIN;
        layoutText(line.text.c_str(), font.glyphs, font.cellHeight,
                   [dx, dy](int x, int lineY, char c) { font.drawChar(x + dx, lineY + dy, c); });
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

    const std::vector<MessageLine> messages = contentMessages.lines(contentClockSeconds());
    if (!messages.empty())
        drawMessagePanel(messages);
}
