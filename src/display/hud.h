// The heads-up display: help or status in yellow over the top-left corner of
// the frame, drawn with the global font.
#pragma once

// Composes the text from the current settings and draws it; needs the font
// created and the rendering context current.
void drawHud();
