// The yardstick of scripts/bench: the demo's window (same class, size, window
// procedure, message loop, pixel-format chooser and context set-up) that only
// clears to the demo's clear colour and swaps. Esc quits.
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

#include <windows.h>

#include <exception>

namespace {
void clearFrame()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapBuffers(deviceContext);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    const WNDCLASSEXA windowClass = mainWindowClass(instance);
    if (!RegisterClassExA(&windowClass))
        return 1;
    mainWindow = createMainWindow(windowClass);
    if (!mainWindow)
        return 1;
    try {
        createRenderingContext();
    } catch (const std::exception&) {
        return 1;
    }
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    const int exitCode = runMessageLoop(clearFrame);
    releaseRenderingContext();
    return exitCode;
}
