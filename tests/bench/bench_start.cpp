#include "bench_start.h"

#include "gl/render_context.h"
#include "scene/scene.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

#include <exception>

namespace {
bool createContext()
{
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
    if (!mainWindow || !(contextOnly ? createContext() : initApplication()))
        return false;
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    return true;
}

void stopDemo(HINSTANCE instance)
{
    cleanupScene();
    releaseRenderingContext();
    UnregisterClassA(mainWindowClass(instance).lpszClassName, instance);
}
