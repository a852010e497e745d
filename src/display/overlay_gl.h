// What the display draws besides its status text: the frame-time graph, and
// the small pieces the reload panel shares with it. Between the font's begin
// and end; needs the font created and the rendering context current.
// Shapes are untextured quads drawn at once; text goes into the font's batch.
#pragma once

#include "display/frame_graph.h"

#include <string>

const int PANEL_MARGIN = 4;  // pixels between overlay text and its backing's edge

void setFontColor(float red, float green, float blue);
// One quad's corners, between glBegin(GL_QUADS) and glEnd, in window pixels.
void fillRect(int left, int top, int right, int bottom);
// Text in the font's current colour with its first line's top-left at x, y.
void drawTextAt(const std::string& text, int x, int y);

// The frame-time graph of this frame: the last frames' times as bars over the
// bottom of the window, green up to a 60 Hz frame, yellow up to 30 Hz, red
// beyond, with guide lines at those two times and the figures above on a
// dark backing. Its shapes are drawn at once, its text goes into the font's
// batch (drawn at end, over every shape), so one begin and end serve the
// whole display.
struct FrameGraphOverlay {
    FrameGraphLayout layout;
    std::string figures;
    int top;  // the top row it covers
};
FrameGraphOverlay frameGraphOverlay();
void drawFrameGraphShapes(const FrameGraphOverlay& overlay);
void drawFrameGraphText(const FrameGraphOverlay& overlay);
// Deletes the graph's picture, if one was made; safe to repeat.
void deleteFrameGraphTexture();
