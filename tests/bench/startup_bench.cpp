// Runs the demo's start-up under Wine exactly as the demo does (window class,
// main window, initApplication, show) up to its first presented frame, and
// prints how long each step took, read with the performance counter:
//   startup_bench [rounds] [clear]   (run from the folder that holds Content/)
// With "clear", the steps of the clear-only window: the context instead of
// the whole start-up, and a frame that only clears.
// Each round is a fresh window and context in the same process; the first
// round also pays for loading the driver.
#include "bench_start.h"

#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/scene.h"
#include "shell/frame_timer_win32.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "common/shared_state.h"
#include "common/startup_steps.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Step {
    std::string name;
    double milliseconds;
};

std::vector<Step> steps;
LARGE_INTEGER frequency;
LARGE_INTEGER last;

void stepDone(const char* step, const char* subject)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::string name = step;
    if (subject) {
        const std::string path = subject;
        name += " " + path.substr(path.find_last_of('/') + 1);
    }
    steps.push_back({name, 1000.0 * static_cast<double>(now.QuadPart - last.QuadPart) /
                               static_cast<double>(frequency.QuadPart)});
    last = now;
}

bool clearOnly = false;

// The demo's frame, then the end of the loop: the first frame is what counts.
void drawFirstFrame()
{
    if (clearOnly) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        countFrame(getElapsedTimeInSeconds());
        renderFrame();
    }
    SwapBuffers(deviceContext);
    stepDone("first frame (render and swap)", nullptr);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
}

bool startOnce(HINSTANCE instance)
{
    QueryPerformanceCounter(&last);
    const bool started = startDemo(instance, stepDone, clearOnly);
    if (started) {
        stepDone("show window", nullptr);
        runMessageLoop(drawFirstFrame);
    }
    stopDemo(instance);
    return started;
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    clearOnly = argc > 2 && std::strcmp(argv[2], "clear") == 0;
    QueryPerformanceFrequency(&frequency);
    setStartupObserver(stepDone);
    for (int round = 1; round <= rounds; ++round) {
        steps.clear();
        if (!startOnce(GetModuleHandleA(nullptr))) {
            std::printf("start-up failed\n");
            return 1;
        }
        for (const Step& step : steps)
            std::printf("%d\t%s\t%.2f\n", round, step.name.c_str(), step.milliseconds);
    }
    return 0;
}
