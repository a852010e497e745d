/*
 * Starts and stops the demo for the bench programs and gives them a clock and a way to capture
 * frames. Start-up leaves its results in shared globals such as mainWindow, windowWidth and
 * windowHeight, which the later calls read. Pixels can therefore be read back only between a
 * successful start and stopDemo, while the context is current.
 */
#include "bench_start.h"

#include "common/shared_state.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/scene.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

#include <cstdio>
#include <exception>

namespace {
bool createContext()
{
    // Turns a thrown failure into false, so startDemo can test this path just like
    // initApplication.
    try {
        createRenderingContext();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

bool startDemo(HINSTANCE instance, void (*stepDone)(const char* step, const char* subject), bool contextOnly)
{
    const WNDCLASSEXA windowClass = mainWindowClass(instance);
    if (!RegisterClassExA(&windowClass))
        return false;
    mainWindow = createMainWindow(windowClass);
    if (stepDone)
        stepDone("main window", nullptr);
    // A null window short-circuits the test, so neither set-up runs without one.
    if (!mainWindow || !(contextOnly ? createContext() : initApplication()))
        return false;
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    return true;
}

bool startDemoForFrames(HINSTANCE instance)
{
    if (!startDemo(instance, nullptr)) {
        std::printf("start-up failed\n");
        return false;
    }
    SetForegroundWindow(mainWindow);
    return true;
}

double counterSeconds()
{
    static LARGE_INTEGER frequency = {};
    // The frequency is fixed while the system runs, so zero marks the one time it must be queried.
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void stopDemo(HINSTANCE instance)
{
    cleanupScene();
    releaseRenderingContext();
    UnregisterClassA(mainWindowClass(instance).lpszClassName, instance);
}

std::vector<unsigned char> readBackBuffer()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(windowWidth) * windowHeight * 3);
    // The default alignment of 4 would pad rows: 683 pixels take 2049 bytes but would be written
    // as 2052, overrunning rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void savePpm(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height)
{
    // Binary mode matters: text mode on Windows would expand each pixel byte of value 10 into two
    // bytes.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int row = height - 1; row >= 0; --row) // GL rows run bottom up
        std::fwrite(&rgb[static_cast<std::size_t>(row) * width * 3], 1, static_cast<std::size_t>(width) * 3, file);
    std::fclose(file);
}
