// The frame-time graph without its drawing: a ring of the last 240 frame
// times, their mean, 99th percentile and largest value, the text line of
// those figures, and where the graph's rectangle, bars and guide lines go in
// the window. Platform-free; the GL code draws from these numbers.
#pragma once

#include <string>
#include <vector>

const int FRAME_GRAPH_CAPACITY = 240;  // frames held, and the most bars drawn
const double FRAME_GRAPH_GUIDE_60_MS = 1000.0 / 60.0;  // 16.7 ms, a frame at 60 Hz
const double FRAME_GRAPH_GUIDE_30_MS = 1000.0 / 30.0;  // 33.3 ms, a frame at 30 Hz
const double FRAME_GRAPH_MIN_SCALE_MS = 40.0;  // the scale never shows less, so both guides are inside
const double FRAME_GRAPH_MAX_SCALE_MS = 100.0;  // nor more: longer frames are clamped to the top
const double FRAME_GRAPH_SCALE_STEP_MS = 10.0;  // the scale grows in these steps
const int FRAME_GRAPH_MAX_HEIGHT = 128;  // pixels: below that the graph is a quarter of the client height

// The figures over the frames held, in milliseconds; all 0 when none is held.
struct FrameFigures {
    double meanMs;
    double percentile99Ms;  // nearest rank: the ceil(0.99 n)-th smallest of n
    double maxMs;
};

// The last FRAME_GRAPH_CAPACITY frame times in a fixed ring: adding one never
// allocates, and once the ring is full each new frame replaces the oldest.
class FrameGraph {
public:
    // Holds one frame time given in seconds; a negative, infinite or NaN time
    // is not held.
    void add(double seconds);
    // Frames held, 0 to FRAME_GRAPH_CAPACITY.
    int count() const;
    // The held frame at index in milliseconds, 0 the oldest and count() - 1
    // the newest; 0 for an index outside that range.
    double frameMs(int index) const;
    // Mean, 99th percentile and largest of the frames held.
    FrameFigures figures() const;

private:
    double ringMs[FRAME_GRAPH_CAPACITY] = {};
    int nextSlot = 0;  // where the next frame goes: the oldest once the ring is full
    int heldCount = 0;
};

// One bar of the graph in window pixels (origin top-left, y down): columns
// x to x + width - 1, rows top to the graph's bottom row (none when height is 0).
struct FrameGraphBar {
    int x;
    int width;  // at least 1
    int top;  // the graph's bottom edge minus height
    int height;  // 0 to the graph's height
};

// Where the graph goes in a client area, in window pixels (origin top-left,
// y down). The rectangle spans the full width along the bottom edge and is a
// quarter of the height high, at most FRAME_GRAPH_MAX_HEIGHT. The width is
// cut into min(width, FRAME_GRAPH_CAPACITY) slots of whole pixels, as even as
// integer division makes them; the newest frame fills the rightmost slot and
// older frames the slots to its left, as far as there are slots and frames.
struct FrameGraphLayout {
    int left;
    int top;
    int width;
    int height;  // 0 when the client area has no room: then there are no bars
    double scaleMs;  // the frame time at the graph's top edge
    int guide60Y;  // the row of the FRAME_GRAPH_GUIDE_60_MS line; top when height is 0
    int guide30Y;  // the row of the FRAME_GRAPH_GUIDE_30_MS line; top when height is 0
    int barCount;  // bars[0] shows frameMs(count() - barCount), the last the newest
    FrameGraphBar bars[FRAME_GRAPH_CAPACITY];
};

// The layout of graph's frames in a client area of clientWidth x clientHeight
// pixels. The scale is the largest frame rounded up to FRAME_GRAPH_SCALE_STEP_MS,
// held between FRAME_GRAPH_MIN_SCALE_MS and FRAME_GRAPH_MAX_SCALE_MS. A frame
// of t ms stands round(t / scale x height) pixels high, clamped to the height;
// a guide line lies on the top row of a bar of its time, and never below the
// graph's bottom row.
FrameGraphLayout layoutFrameGraph(const FrameGraph& graph, int clientWidth, int clientHeight);

// The bars as a picture, to be drawn as one textured quad over the layout's
// rectangle (a software renderer pays per triangle: 240 bars cost more than
// the rest of the display). One column per slot (min(width, 240)), the
// layout's height in rows, top row first, 4 bytes (red, green, blue, alpha)
// a pixel: a bar's colour says its time (green up to 16.7 ms, yellow up to
// 33.3 ms, red beyond), alpha 0 around the bars. Returns the columns.
int drawFrameGraphImage(const FrameGraph& graph, const FrameGraphLayout& layout, std::vector<unsigned char>& rgba);

// The frames the main loop measured, for the graph that G shows.
extern FrameGraph frameGraph;

// The figures as one line, one decimal each:
// "Frame time: mean 4.2 ms, 99th percentile 7.9 ms, max 12.3 ms".
std::string composeFrameFiguresText(const FrameFigures& figures);
