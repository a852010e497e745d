// The main window: made, its procedure, and the full-screen switch.
#include "shell/main_window.h"

#include "gl/opengl.h"
#include "content/reload_gl.h"
#include "content/materials_gl.h"
#include "shell/mouse_camera.h"
#include "scene/scene.h"
#include "shell/activation.h"
#include "shell/commands.h"
#include "common/shared_state.h"
#include "shell/window_geometry.h"

namespace {
const DWORD WINDOWED_EX_STYLE = WS_EX_OVERLAPPEDWINDOW;
// A caption with system menu and minimise box: no sizing border, no maximise box.
const DWORD WINDOWED_STYLE = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const DWORD FULL_SCREEN_STYLE = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
const UINT FRAME_CHANGE_FLAGS = SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW;

LONG savedExStyle = 0;
LONG savedStyle = 0;
RECT savedWindowRect = {};
HeldCommands heldCommands;

void carryOutCommand(HWND window, unsigned int code)
{
    switch (applyCharacterCommand(code)) {
    case CommandEffect::LightTypeChanged:
    case CommandEffect::CameraReset:
        updateLightPosition();
        break;
    case CommandEffect::ToggleVerticalSync:
        setVerticalSync(!enableVerticalSync);
        break;
    case CommandEffect::Close:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case CommandEffect::NextMaterial:
        requestNextMaterial();
        break;
    case CommandEffect::None:
        break;
    }
}
} // namespace

void carryOutHeldCommands()
{
    unsigned int code = 0;
    while (heldCommands.next(materialDecoding(), code))
        carryOutCommand(mainWindow, code);
}

HWND createMainWindow(const WNDCLASSEXA& windowClass)
{
    HWND window = CreateWindowExA(WINDOWED_EX_STYLE, windowClass.lpszClassName, "Orvala Demo", WINDOWED_STYLE,
                                  0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return nullptr;

    const ClientRect client = centredClientRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RECT outer = {client.left, client.top, client.left + client.width, client.top + client.height};
    AdjustWindowRectEx(&outer, WINDOWED_STYLE, FALSE, WINDOWED_EX_STYLE);
    MoveWindow(window, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);

    RECT measured;
    GetClientRect(window, &measured);
    windowWidth = measured.right - measured.left;
    windowHeight = measured.bottom - measured.top;
    return window;
}

void toggleFullScreen()
{
    // A minimised window's rectangle and style are the icon's: restore it
    // first, so that the saved rectangle is the window's own (and leaving
    // full screen acts on a full-screen window).
    if (IsIconic(mainWindow))
        ShowWindow(mainWindow, SW_RESTORE);

    isFullScreen = !isFullScreen;
    if (isFullScreen) {
        savedExStyle = GetWindowLongA(mainWindow, GWL_EXSTYLE);
        savedStyle = GetWindowLongA(mainWindow, GWL_STYLE);
        GetWindowRect(mainWindow, &savedWindowRect);

        SetWindowLongA(mainWindow, GWL_EXSTYLE, 0);
        SetWindowLongA(mainWindow, GWL_STYLE, static_cast<LONG>(FULL_SCREEN_STYLE));
        SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, FRAME_CHANGE_FLAGS);
        windowWidth = GetSystemMetrics(SM_CXSCREEN);
        windowHeight = GetSystemMetrics(SM_CYSCREEN);
        SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, windowWidth, windowHeight, SWP_SHOWWINDOW);
    } else {
        SetWindowLongA(mainWindow, GWL_EXSTYLE, savedExStyle);
        SetWindowLongA(mainWindow, GWL_STYLE, savedStyle);
        SetWindowPos(mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, FRAME_CHANGE_FLAGS);
        // The outer size for now; the WM_SIZE of the move below sets the client size.
        windowWidth = savedWindowRect.right - savedWindowRect.left;
        windowHeight = savedWindowRect.bottom - savedWindowRect.top;
        SetWindowPos(mainWindow, HWND_NOTOPMOST, savedWindowRect.left, savedWindowRect.top, windowWidth,
                     windowHeight, SWP_SHOWWINDOW);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;

    case WM_SIZE:
        windowWidth = static_cast<int>(LOWORD(lParam));
        windowHeight = static_cast<int>(HIWORD(lParam));
        windowBuffersDisturbed = true;
        break;

    // Uncovered: without desktop composition a driver may not keep what an
    // obscured part of the window's buffers held. Painted as before.
    case WM_PAINT:
        windowBuffersDisturbed = true;
        break;

    case WM_ACTIVATE:
        windowBuffersDisturbed = true;
        // The high word carries the minimised flag; the state counts, and
        // whether the window is minimised now.
        switch (activationChanged(LOWORD(wParam), IsIconic(window) != FALSE)) {
        case ActivationStep::Minimise:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case ActivationStep::Restore:
            // Posted, so that the restore does not run inside the activation.
            PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
        case ActivationStep::None:
            break;
        }
        // Back in the demo after editing elsewhere: reload what was saved.
        if (isActive)
            requestContentReload(false);
        break;

    case WM_KEYDOWN:
        if (reloadsContent(static_cast<unsigned int>(wParam), static_cast<unsigned int>(lParam)))
            requestContentReload(true);
        break;

    case WM_CHAR:
        if (!heldCommands.hold(static_cast<unsigned int>(wParam), materialDecoding()))
            carryOutCommand(window, static_cast<unsigned int>(wParam));
        break;

    case WM_SYSKEYDOWN:
        // Alt+Enter, once however long it is held.
        if (togglesFullScreen(static_cast<unsigned int>(wParam), static_cast<unsigned int>(lParam)))
            toggleFullScreen();
        break;

    case WM_SYSCHAR:
        // The Enter of Alt+Enter: the default procedure would look for a menu
        // item with that key, find none and beep.
        if (wParam == '\r')
            return 0;
        break;

    default:
        handleMouseMessage(message, wParam, lParam, window);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
