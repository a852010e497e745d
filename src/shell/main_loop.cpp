// The window class record and the message loop.
#include "shell/main_loop.h"

#include "shell/frame_timer_win32.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

WNDCLASSEXA mainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "GLWindowClass";
    return windowClass;
}

int runMessageLoop(void (*drawFrame)())
{
    MSG message = {};
    for (;;) {
        // A WM_QUIT ends the loop at once; the messages behind it stay queued.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // A minimised window has nothing to draw into; under Wine without a
        // window manager it can stay active all the same.
        if (!isActive || IsIconic(mainWindow)) {
            noteLoopPause();
            WaitMessage();
            continue;
        }
        drawFrame();
    }
}
