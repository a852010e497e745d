/*
 * Checks a ring of the last 240 frame times, the mean, 99th percentile and maximum taken from it,
 * and the bar graph laid out and painted from it. Times go in as seconds and come back as
 * milliseconds. Figures and layout are both read from the filled ring, while the picture needs the
 * ring together with a layout already computed from it. Each test fills its own graph, so none
 * depends on another having run.
 */
#include "display/frame_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

FrameGraph graphOf(const std::vector<double>& frameMs)
{
    FrameGraph graph;
    // Lists here are in milliseconds but add takes seconds. The trip through the division can
    // leave a tiny rounding error, which is why the figures are compared with a tolerance.
    for (double ms : frameMs)
        graph.add(ms / 1000.0);
    return graph;
}

// Both ends are included: rangeMs(1, 101) gives 101 values whose mean is 51.
std::vector<double> rangeMs(int first, int last)
{
    std::vector<double> ms;
    for (int i = first; i <= last; ++i)
        ms.push_back(i);
    return ms;
}

}  // namespace

TEST(FrameGraph, AWrappedRingHoldsOnlyTheLast240FramesOldestFirst)
{
    FrameGraph graph;
    // These come first so that the ring is partly full when the next 240 arrive. The 340 additions
    // then end 100 slots past the start, which puts the seam between indexes 139 and 140 instead
    // of at an end.
    for (int i = 0; i < 100; ++i)
        graph.add(0.5);  // 500 ms each: any of them left behind would show in every figure
    EXPECT_EQ(graph.count(), 100);
    for (int i = 1; i <= 240; ++i)
        graph.add(i / 1000.0);

    ASSERT_EQ(graph.count(), FRAME_GRAPH_CAPACITY);
    EXPECT_DOUBLE_EQ(graph.frameMs(0), 1.0);
    EXPECT_DOUBLE_EQ(graph.frameMs(139), 140.0);  // across the seam where the ring wrapped
    EXPECT_DOUBLE_EQ(graph.frameMs(140), 141.0);
    EXPECT_DOUBLE_EQ(graph.frameMs(239), 240.0);
    // An index just past either end reads as 0 instead of wrapping round to a stored frame.
    EXPECT_EQ(graph.frameMs(240), 0.0);
    EXPECT_EQ(graph.frameMs(-1), 0.0);

    const FrameFigures figures = graph.figures();
    EXPECT_NEAR(figures.meanMs, 120.5, 1e-9);
    EXPECT_DOUBLE_EQ(figures.percentile99Ms, 238.0);  // ceil(0.99 x 240) = 238th smallest
    EXPECT_DOUBLE_EQ(figures.maxMs, 240.0);
    EXPECT_EQ(composeFrameFiguresText(figures),
              "Frame time: mean 120.5 ms, 99th percentile 238.0 ms, max 240.0 ms");
}

TEST(FrameGraph, PercentileIsTheNearestRankWhateverTheOrder)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();
    std::vector<double> shuffled100;
    // 37 and 100 share no factor, so the remainders of i * 37 run through 0 to 99 without a
    // repeat: 1, 38, 75, 12 and so on.
    for (int i = 0; i < 100; ++i)
        shuffled100.push_back((i * 37) % 100 + 1);  // 1 to 100, each once
    std::vector<double> spikes(197, 10.0);
    // The spikes go in near the front and out of order, so the rank is right only if the times are
    // sorted. The mean is (197 x 10 + 180) / 200 = 10.75.
    spikes.insert(spikes.begin() + 50, {70.0, 50.0, 60.0});

    // The count is given apart from the list because add drops negative, NaN and infinite times.
    // In the last case two of five remain, so the mean is 20 / 2 = 10 and the rank is ceil(1.98) =
    // 2, the 15 ms frame.
    const struct Case {
        const char* name;
        std::vector<double> ms;
        int count;
        double mean, percentile99, max;
    } cases[] = {
        {"one frame", {7.0}, 1, 7.0, 7.0, 7.0},
        {"10 down to 1", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 10, 5.5, 10.0, 10.0},  // rank 10, not 9.91
        {"1 to 100 shuffled", shuffled100, 100, 50.5, 99.0, 100.0},
        {"1 to 101", rangeMs(1, 101), 101, 51.0, 100.0, 101.0},  // rank ceil(99.99) = 100
        {"three spikes in 200", spikes, 200, 10.75, 50.0, 70.0},  // rank 198: the smallest spike
        {"times that are no times", {5.0, -1.0, NaN, INF, 15.0}, 2, 10.0, 15.0, 15.0},
    };
    for (const Case& c : cases) {
        const FrameGraph graph = graphOf(c.ms);
        EXPECT_EQ(graph.count(), c.count) << c.name;
        const FrameFigures figures = graph.figures();
        EXPECT_NEAR(figures.meanMs, c.mean, 1e-9) << c.name;
        EXPECT_NEAR(figures.percentile99Ms, c.percentile99, 1e-9) << c.name;
        EXPECT_NEAR(figures.maxMs, c.max, 1e-9) << c.name;
    }
}

TEST(FrameGraph, AnEmptyRingGivesZerosAndNoBars)
{
    const FrameGraph graph;
    EXPECT_EQ(graph.count(), 0);
    EXPECT_EQ(graph.frameMs(0), 0.0);
    const FrameFigures figures = graph.figures();
    EXPECT_EQ(figures.meanMs, 0.0);
    EXPECT_EQ(figures.percentile99Ms, 0.0);
    EXPECT_EQ(figures.maxMs, 0.0);
    EXPECT_EQ(composeFrameFiguresText(figures), "Frame time: mean 0.0 ms, 99th percentile 0.0 ms, max 0.0 ms");

    const FrameGraphLayout layout = layoutFrameGraph(graph, 683, 384);
    EXPECT_EQ(layout.barCount, 0);
    // The graph takes a quarter of the client height even without frames: 384 / 4 = 96 rows,
    // starting at row 288.
    EXPECT_EQ(layout.top, 288);
    EXPECT_EQ(layout.height, 96);
    EXPECT_EQ(layout.scaleMs, FRAME_GRAPH_MIN_SCALE_MS);
    EXPECT_EQ(layout.guide60Y, 384 - 40);  // 16.7 / 40 x 96 = 40 rows up
    EXPECT_EQ(layout.guide30Y, 384 - 80);
}

TEST(FrameGraph, LayoutScalesClampsAndPutsTheNewestFrameAtTheRight)
{
    // Heights are a quarter of the client height, rounded down and capped at 128, so 50 gives 12
    // and 3 gives none. Bars are limited by the frames held, the ring's 240 and the width in
    // pixels. Bar heights round to the nearest row: 10 ms on a scale of 100 is 9.6 of 96 rows, so
    // 10.
    const struct Case {
        const char* name;
        int clientWidth, clientHeight;
        int frames;  // frames - 1 of steadyMs, then one of newestMs
        double steadyMs, newestMs;
        int top, height;
        double scale;
        int guide60Y, guide30Y;
        int barCount, firstX, steadyHeight, newestHeight;
    } cases[] = {
        // 45 ms rounds the scale up to 50: 16.7 ms is 32 rows, 33.3 ms 64, 45 ms 86.4.
        {"start-up window", 683, 384, 300, 10.0, 45.0, 288, 96, 50.0, 352, 320, 240, 0, 19, 86},
        // Past the largest scale the bar stops at the graph's top edge.
        {"a frame longer than the scale", 683, 384, 300, 10.0, 500.0, 288, 96, 100.0, 368, 352, 240, 0, 10, 96},
        // Height held at 128; 31 frames fill the rightmost 31 slots of 8 pixels.
        {"full screen, ring filling", 1920, 1080, 31, 16.0, 33.4, 952, 128, 40.0, 1027, 973, 31, 1672, 51, 107},
        // Fewer pixels than frames: one pixel per bar, the newest 100 frames.
        {"narrow window", 100, 50, 300, 20.0, 40.0, 38, 12, 40.0, 45, 40, 100, 0, 6, 12},
        // One row: a guide line that rounds to no height still lies on the graph's row.
        {"one row high", 300, 4, 300, 10.0, 40.0, 3, 1, 40.0, 3, 3, 240, 0, 0, 1},
        {"minimised", 0, 0, 300, 20.0, 40.0, 0, 0, 40.0, 0, 0, 0, 0, 0, 0},
        {"too low for a graph", 300, 3, 300, 20.0, 40.0, 3, 0, 40.0, 3, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FrameGraph graph;
        for (int i = 1; i < c.frames; ++i)
            graph.add(c.steadyMs / 1000.0);
        graph.add(c.newestMs / 1000.0);

        const FrameGraphLayout layout = layoutFrameGraph(graph, c.clientWidth, c.clientHeight);
        EXPECT_EQ(layout.left, 0) << c.name;
        EXPECT_EQ(layout.width, c.clientWidth) << c.name;
        EXPECT_EQ(layout.top, c.top) << c.name;
        EXPECT_EQ(layout.height, c.height) << c.name;
        EXPECT_EQ(layout.top + layout.height, c.clientHeight) << c.name;
        EXPECT_DOUBLE_EQ(layout.scaleMs, c.scale) << c.name;
        EXPECT_EQ(layout.guide60Y, c.guide60Y) << c.name;
        EXPECT_EQ(layout.guide30Y, c.guide30Y) << c.name;
        // A graph without height has no row for a guide line to lie on; its guides sit at the
        // client height itself, which the second check would reject.
        if (layout.height > 0) {
            EXPECT_GE(layout.guide30Y, layout.top) << c.name;
            EXPECT_LT(layout.guide60Y, c.clientHeight) << c.name;
        }
        // The loop and the lookup of the newest bar below rely on this count, so a wrong one ends
        // the test before they index bars with it.
        ASSERT_EQ(layout.barCount, c.barCount) << c.name;
        if (c.barCount == 0)
            continue;

        // Bars touch without a gap or an overlap, stand on the bottom edge, and
        // the last one, the newest frame, ends at the right edge.
        EXPECT_EQ(layout.bars[0].x, c.firstX) << c.name;
        for (int i = 0; i < layout.barCount; ++i) {
            const FrameGraphBar& bar = layout.bars[i];
            EXPECT_GE(bar.width, 1) << c.name << " bar " << i;
            // Widths are not compared with a fixed number because they can differ within one
            // graph: 240 bars across 683 pixels average about 2.8, so some must be wider than
            // others.
            if (i + 1 < layout.barCount)
                EXPECT_EQ(layout.bars[i + 1].x, bar.x + bar.width) << c.name << " bar " << i;
            EXPECT_EQ(bar.top + bar.height, c.clientHeight) << c.name << " bar " << i;
            EXPECT_EQ(bar.height, i + 1 < layout.barCount ? c.steadyHeight : c.newestHeight)
                << c.name << " bar " << i;
        }
        const FrameGraphBar& newest = layout.bars[layout.barCount - 1];
        EXPECT_EQ(newest.x + newest.width, c.clientWidth) << c.name;
    }
}

TEST(FrameGraph, BarsPictureHoldsEachBarInItsColourOnItsColumn)
{
    FrameGraph graph;
    for (double ms : {10.0, 20.0, 50.0})
        graph.add(ms / 1000.0);
    const FrameGraphLayout layout = layoutFrameGraph(graph, 683, 384);
    std::vector<unsigned char> rgba;
    // The picture has one column for each slot of the ring, not one for each screen pixel, so it
    // is 240 columns wide although the layout spans 683. Its rows do match the layout's height.
    const int columns = drawFrameGraphImage(graph, layout, rgba);
    ASSERT_EQ(columns, FRAME_GRAPH_CAPACITY);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(columns) * layout.height * 4);
    // Gives the four bytes of one pixel, red first and alpha last. Rows count from the top, so the
    // bars stand on row layout.height - 1.
    auto at = [&](int column, int row) { return &rgba[(static_cast<std::size_t>(row) * columns + column) * 4]; };
    // The newest three frames fill the last three columns from the bottom up.
    const struct {
        int column;
        // The layout holds only three bars, oldest first, so bar 0 belongs to the third column
        // from the right.
        int barIndex;
        unsigned char red, green;
    } bars[] = {{columns - 3, 0, 90, 230}, {columns - 2, 1, 255, 217}, {columns - 1, 2, 255, 90}};
    for (const auto& bar : bars) {
        const int height = layout.bars[bar.barIndex].height;
        // A bar of no height would make the top-row lookup below ask for row layout.height, one
        // past the last.
        ASSERT_GT(height, 0);
        const unsigned char* bottom = at(bar.column, layout.height - 1);
        EXPECT_EQ(bottom[0], bar.red);
        EXPECT_EQ(bottom[1], bar.green);
        // Alpha tells painted pixels from empty ones; any value above 0 counts as painted, so the
        // exact opacity stays free to change.
        EXPECT_GT(bottom[3], 0);
        EXPECT_GT(at(bar.column, layout.height - height)[3], 0) << "top row of the bar";
        // A bar as tall as the graph has no row above it, and the lookup would ask for row -1.
        if (height < layout.height)
            EXPECT_EQ(at(bar.column, layout.height - height - 1)[3], 0) << "above the bar";
    }
    EXPECT_EQ(at(0, layout.height - 1)[3], 0) << "no frame in the first column";
}
