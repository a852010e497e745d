// Entry point: window, start-up, message loop and shutdown.
#include "gl/fatal.h"
#include "gl/gl_queries.h"
#include "gl/render_context.h"
#include "content/content.h"
#include "content/reload_gl.h"
#include "display/frame_graph.h"
#include "content/materials_gl.h"
#include "scene/scene.h"
#include "shell/frame_timer_win32.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "common/paths.h"
#include "common/paths_win32.h"
#include "common/shared_state.h"

#include <windows.h>

#include <string>

namespace {
// Fatal stops show their report in a box: a windowed program has no console.
void showFatalReport(const char* message)
{
    showMessageBox(message, "Orvala Demo", MB_ICONERROR | MB_OK);
}

bool holdsContent(const std::string& folder)
{
    const DWORD attributes = GetFileAttributesW(win32Path(folder + "Content").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Content is read from the working folder when it holds a Content folder,
// and otherwise from the exe's own folder: a shortcut or a file manager may
// start the demo anywhere. Both folders may have any name and length.
void findContentFolder()
{
    const std::string workingFolder = withSeparator(currentFolder());
    const std::string exeFolder = folderOf(exePath());
    const bool workingHasContent = holdsContent(std::string());
    setContentSearch(workingFolder, workingHasContent, !workingHasContent && holdsContent(exeFolder), exeFolder);
}
} // namespace

void drawDemoFrame()
{
    reloadRequestedContent();
    updateMaterials();
    carryOutHeldCommands();
    countFrame(getElapsedTimeInSeconds());
    // The graph's frame leaves out the time the loop waited in the background.
    double seconds = 0.0;
    if (activeFrameSeconds(seconds))
        frameGraph.add(seconds);
    renderFrame();
    SwapBuffers(deviceContext);
}

// Releases whatever start-up created, in reverse order, while the context is current.
void shutdownApplication()
{
    cleanupScene();
    if (!deviceContext)
        return;
    releaseRenderingContext();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    setFatalReporter(showFatalReport);

    const WNDCLASSEXA windowClass = mainWindowClass(instance);
    if (!RegisterClassExA(&windowClass))
        return 0;

    mainWindow = createMainWindow(windowClass);
    if (!mainWindow)
        return 0;

    findContentFolder();

    // The thread is not bound to one processor: the performance counter reads
    // the same on every processor, and a software renderer sizes its pool of
    // rasteriser threads from the processors the creating thread may use.
    if (!initApplication()) {
        shutdownApplication();
        UnregisterClassA(windowClass.lpszClassName, instance);
        return 0;
    }

    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);

    const int exitCode = runMessageLoop(drawDemoFrame);

    shutdownApplication();
    UnregisterClassA(windowClass.lpszClassName, instance);
    return exitCode;
}
