// The frame-time graph's ring of times, its figures and its layout.
#include "display/frame_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Pixels high of a frame of ms on a graph of height pixels showing up to scaleMs.
int barHeight(double ms, double scaleMs, int height)
{
    // Adding 0.5 makes the later truncation round to nearest: 16.67 ms at a scale of 40 on 128
    // rows gives 53.33 + 0.5 = 53.83, so 53 pixels.
    const double pixels = ms / scaleMs * height + 0.5;
    // The comparison is made in double, before the cast, because converting a double too large for
    // int is undefined. 250 ms at a scale of 100 on 128 rows gives 320.5 and returns 128.
    return pixels >= height ? height : static_cast<int>(pixels);
}

// The row of the line at ms: the top row of a bar of that time, and never
// below the graph's bottom row.
int guideRow(double ms, double scaleMs, int top, int height)
{
    // With no rows, the one-pixel minimum below would put the line at top - 1, outside the graph.
    if (height <= 0)
        return top;
    // A bar of h pixels starts h rows above the bottom edge. With top 472, height 128 and scale
    // 40, the 16.7 ms line lies at 600 - 53 = 547 and the 33.3 ms line at 600 - 107 = 493.
    return top + height - std::max(1, barHeight(ms, scaleMs, height));
}

}  // namespace

FrameGraph frameGraph;

void FrameGraph::add(double seconds)
{
    if (!(seconds >= 0.0) || std::isinf(seconds))  // NaN fails the comparison
        return;
    ringMs[nextSlot] = seconds * 1000.0;
    nextSlot = (nextSlot + 1) % FRAME_GRAPH_CAPACITY;
    // The count stops at the capacity while nextSlot keeps wrapping, so from then on nextSlot is
    // also the oldest frame's slot.
    if (heldCount < FRAME_GRAPH_CAPACITY)
        ++heldCount;
}

int FrameGraph::count() const
{
    return heldCount;
}

double FrameGraph::frameMs(int index) const
{
    if (index < 0 || index >= heldCount)
        return 0.0;
    // Adding the capacity keeps the left operand of % from going negative, which would give a
    // negative slot. With 3 held and nextSlot 3 the oldest is slot 0; with a full ring and
    // nextSlot 5 it is slot 5.
    const int oldest = (nextSlot - heldCount + FRAME_GRAPH_CAPACITY) % FRAME_GRAPH_CAPACITY;
    return ringMs[(oldest + index) % FRAME_GRAPH_CAPACITY];
}

FrameFigures FrameGraph::figures() const
{
    FrameFigures result = {0.0, 0.0, 0.0};
    // An empty ring would divide by zero for the mean and read sorted[-1] for the percentile.
    if (heldCount == 0)
        return result;

    // The held frames are the first heldCount slots, or all of them: order
    // does not matter here.
    double sorted[FRAME_GRAPH_CAPACITY];
    // A copy is needed because nth_element reorders its input, and the ring's order is what
    // frameMs relies on.
    std::copy(ringMs, ringMs + heldCount, sorted);
    double sum = 0.0;
    for (int i = 0; i < heldCount; ++i) {
        sum += sorted[i];
        result.maxMs = std::max(result.maxMs, sorted[i]);
    }
    result.meanMs = sum / heldCount;

    // For 240 frames this is 23859 / 100 = 238. Below 100 frames the rank equals the count, so the
    // percentile is then the maximum.
    const int rank = (99 * heldCount + 99) / 100;  // ceil(0.99 n), 1-based
    // Only the element at rank - 1 has to be in its sorted place, so a full sort is not needed.
    std::nth_element(sorted, sorted + rank - 1, sorted + heldCount);
    result.percentile99Ms = sorted[rank - 1];
    return result;
}

FrameGraphLayout layoutFrameGraph(const FrameGraph& graph, int clientWidth, int clientHeight)
{
    FrameGraphLayout layout = {};
    const int width = std::max(0, clientWidth);
    const int height = std::max(0, clientHeight);
    layout.left = 0;
    layout.width = width;
    // A client height of 400 gives 100 rows, 600 is capped at 128, and fewer than 4 gives none.
    layout.height = std::min(height / 4, FRAME_GRAPH_MAX_HEIGHT);
    layout.top = height - layout.height;

    double maxMs = 0.0;
    for (int i = 0; i < graph.count(); ++i)
        maxMs = std::max(maxMs, graph.frameMs(i));
    const double stepped = std::ceil(maxMs / FRAME_GRAPH_SCALE_STEP_MS) * FRAME_GRAPH_SCALE_STEP_MS;
    // A largest frame of 42 ms steps up to 50. An empty graph gives 0, which the minimum raises to
    // 40, so barHeight never divides by zero.
    layout.scaleMs = std::min(std::max(stepped, FRAME_GRAPH_MIN_SCALE_MS), FRAME_GRAPH_MAX_SCALE_MS);

    layout.guide60Y = guideRow(FRAME_GRAPH_GUIDE_60_MS, layout.scaleMs, layout.top, layout.height);
    layout.guide30Y = guideRow(FRAME_GRAPH_GUIDE_30_MS, layout.scaleMs, layout.top, layout.height);

    // The guide rows are already set here, and barCount is still 0 from the zero initialisation.
    if (layout.width == 0 || layout.height == 0)
        return layout;
    const int slots = std::min(layout.width, FRAME_GRAPH_CAPACITY);
    layout.barCount = std::min(graph.count(), slots);
    // When there are more frames than slots, the oldest are skipped; when there are fewer, the
    // leftmost slots stay empty. Ten frames in 240 slots start at slot 230.
    const int firstFrame = graph.count() - layout.barCount;
    const int firstSlot = slots - layout.barCount;
    const int bottom = layout.top + layout.height;
    for (int i = 0; i < layout.barCount; ++i) {
        const int slot = firstSlot + i;
        FrameGraphBar& bar = layout.bars[i];
        bar.x = layout.left + static_cast<int>(static_cast<long long>(slot) * layout.width / slots);
        // The width runs to the next slot's left edge, so neighbours meet without gaps or overlap.
        // With 1000 pixels in 240 slots, slot 0 covers 0 to 3 and slot 5 covers 20 to 24. Slots
        // never outnumber pixels, so each gets at least one.
        bar.width = layout.left + static_cast<int>(static_cast<long long>(slot + 1) * layout.width / slots) - bar.x;
        bar.height = barHeight(graph.frameMs(firstFrame + i), layout.scaleMs, layout.height);
        bar.top = bottom - bar.height;
    }
    return layout;
}

int drawFrameGraphImage(const FrameGraph& graph, const FrameGraphLayout& layout, std::vector<unsigned char>& rgba)
{
    const int columns = std::min(layout.width, FRAME_GRAPH_CAPACITY);
    rgba.assign(static_cast<std::size_t>(std::max(columns, 0)) * std::max(layout.height, 0) * 4, 0);
    // Heights come from the layout but colours from the graph, so the layout must come from this
    // same graph with no frame added since.
    const int firstFrame = graph.count() - layout.barCount;
    const int firstColumn = columns - layout.barCount;
    for (int i = 0; i < layout.barCount; ++i) {
        const double ms = graph.frameMs(firstFrame + i);
        const unsigned char green[4] = {90, 230, 90, 230};
        const unsigned char yellow[4] = {255, 217, 51, 230};
        const unsigned char red[4] = {255, 90, 77, 230};
        // The colour follows the time itself, not the clamped height, and a time exactly on a
        // guide takes the faster colour.
        const unsigned char* colour = ms <= FRAME_GRAPH_GUIDE_60_MS ? green : ms <= FRAME_GRAPH_GUIDE_30_MS ? yellow : red;
        for (int row = layout.height - layout.bars[i].height; row < layout.height; ++row)
            std::copy(colour, colour + 4, &rgba[(static_cast<std::size_t>(row) * columns + firstColumn + i) * 4]);
    }
    return columns;
}

std::string composeFrameFiguresText(const FrameFigures& figures)
{
    char text[128];
    std::snprintf(text, sizeof text, "Frame time: mean %.1f ms, 99th percentile %.1f ms, max %.1f ms",
                  figures.meanMs, figures.percentile99Ms, figures.maxMs);
    return text;
}
