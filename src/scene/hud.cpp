#include "scene/hud.h"

#include "font/gl_font.h"
#include "scene/hud_text.h"

#include <string>

void drawHud()
{
    const std::string text = composeHudText(currentHudValues());
    font.begin();
    font.color[0] = 1.0f;
    font.color[1] = 1.0f;
    font.color[2] = 0.0f;
    font.color[3] = 1.0f;
    font.drawText(text.c_str());
    font.end();
}
