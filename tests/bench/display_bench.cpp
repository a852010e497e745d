// What the heads-up display costs to draw, inside a started demo: frames of
// clear + display and frames of clear alone, each finished with glFinish,
// alternately in rounds; prints the medians of the wall time per frame and of
// the process's CPU time per frame (every thread, the driver's included), and
// the display's share as the difference. Then the demo's own per-frame work
// that calls no driver (frame timer, the display's text, its layout into
// vertices) and the Wine calls of a frame outside GL (an empty message queue
// drained, the foreground window's client size), each timed over many turns:
//   display_bench [rounds] [frames per round] [help|graph]   (from the folder with Content/)
#include "bench_start.h"

#include "font/gl_font.h"
#include "gl/opengl.h"
#include "display/frame_graph.h"
#include "display/hud.h"
#include "display/hud_text.h"
#include "shell/frame_timer_win32.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
double processCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

struct Cost {
    double wall;
    double cpu;
};

Cost timeFrames(int frames, bool display)
{
    const double wall = counterSeconds();
    const double cpu = processCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (display)
            drawHud();
        glFinish();
    }
    return {(counterSeconds() - wall) * 1000.0 / frames, (processCpuSeconds() - cpu) * 1000.0 / frames};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 100;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!startDemoForFrames(instance))
        return 1;
    framesPerSecond = 123;
    displayHelp = argc > 3 && std::strcmp(argv[3], "help") == 0;
    // "graph": the status text with the frame-time graph under it, over 240
    // frames of times that spread over the graph's scale.
    showFrameGraph = argc > 3 && std::strcmp(argv[3], "graph") == 0;
    for (int i = 0; i < FRAME_GRAPH_CAPACITY; ++i)
        frameGraph.add(0.004 + 0.0001 * (i % 200));
    timeFrames(frames, true); // warm-up: the driver compiles its shaders
    std::vector<double> wallOn, wallOff, cpuOn, cpuOff, wallShare, cpuShare;
    for (int round = 0; round < rounds; ++round) {
        const Cost on = timeFrames(frames, true);
        const Cost off = timeFrames(frames, false);
        wallOn.push_back(on.wall);
        wallOff.push_back(off.wall);
        cpuOn.push_back(on.cpu);
        cpuOff.push_back(off.cpu);
        wallShare.push_back(on.wall - off.wall);
        cpuShare.push_back(on.cpu - off.cpu);
    }
    std::printf("per frame, median of %d rounds of %d frames (%s):\n", rounds, frames,
                displayHelp ? "help text" : showFrameGraph ? "status text and frame-time graph" : "status text");
    std::printf("clear + display: %.3f ms wall, %.3f ms CPU\n", median(wallOn), median(cpuOn));
    std::printf("clear alone:     %.3f ms wall, %.3f ms CPU\n", median(wallOff), median(cpuOff));
    std::printf("display:         %.3f ms wall, %.3f ms CPU\n", median(wallShare), median(cpuShare));

    // Into memory instead of the mapped buffer, drawn nowhere.
    std::vector<GlyphVertex> vertices(MAX_QUADS_PER_BATCH * 4);
    GlyphBatch batch(
        vertices.data(), [](void* owner) { return owner; }, [](void*) {}, [](void*, int) {});
    const int turns = 2000;
    double start = counterSeconds();
    for (int i = 0; i < turns; ++i) {
        countFrame(getElapsedTimeInSeconds());
        framesPerSecond = 123;
        const std::string text = composeHudText(currentHudValues());
        batch.begin();
        layoutText(text.c_str(), font.glyphs, font.cellHeight,
                   [&](int x, int y, char c) { batch.addQuad(x, y, font.charHeight, font.glyphs[c - CHAR_FIRST], font.color); });
        batch.flush();
    }
    const double ownCode = (counterSeconds() - start) * 1000.0 / turns;
    start = counterSeconds();
    for (int i = 0; i < turns; ++i) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        RECT client;
        GetClientRect(GetForegroundWindow(), &client);
    }
    const double wineCalls = (counterSeconds() - start) * 1000.0 / turns;
    std::printf("demo's own code per frame (timer, display text, layout): %.4f ms\n", ownCode);
    std::printf("Wine calls per frame outside GL (message queue, client size): %.4f ms\n", wineCalls);
    stopDemo(instance);
    return 0;
}
