// Entry point: window, start-up, message loop and shutdown.
#include "gl/fatal.h"
#include "gl/gl_queries.h"
#include "gl/render_context.h"
#include "scene/scene.h"
#include "shell/frame_timer_win32.h"
#include "shell/main_window.h"
#include "shell/shared_state.h"
#include "shell/window_geometry.h"

#include <windows.h>

namespace {
const char* const WINDOW_CLASS_NAME = "GLWindowClass";

// Fatal stops show their report in a box: a windowed program has no console.
void showFatalReport(const char* message)
{
    MessageBoxA(nullptr, message, "Orvala Demo", MB_ICONERROR | MB_OK);
}
} // namespace

// Binds the thread to the lowest processor the process may use, so that
// successive performance-counter readings come from the same processor.
void pinThreadToFirstProcessor()
{
    HANDLE process = GetCurrentProcess();
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!GetProcessAffinityMask(process, &processMask, &systemMask))
        return;
    if (processMask != 0) {
        HANDLE thread = GetCurrentThread();
        SetThreadAffinityMask(thread, static_cast<DWORD_PTR>(lowestSetBit(processMask)));
        CloseHandle(thread);
    }
    CloseHandle(process);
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

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = WINDOW_CLASS_NAME;
    if (!RegisterClassExA(&windowClass))
        return 0;

    mainWindow = createMainWindow(windowClass);
    if (!mainWindow)
        return 0;

    pinThreadToFirstProcessor();

    if (!initApplication()) {
        shutdownApplication();
        UnregisterClassA(WINDOW_CLASS_NAME, instance);
        return 0;
    }

    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);

    MSG message = {};
    for (;;) {
        bool quit = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (quit)
            break;

        // A minimised window has nothing to draw into; under Wine without a
        // window manager it can stay active all the same.
        if (!isActive || IsIconic(mainWindow)) {
            WaitMessage();
            continue;
        }
        countFrame(getElapsedTimeInSeconds());
        renderFrame();
        SwapBuffers(deviceContext);
    }

    shutdownApplication();
    UnregisterClassA(WINDOW_CLASS_NAME, instance);
    return static_cast<int>(message.wParam);
}
