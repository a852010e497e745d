/*
 * Gives tests a real window and OpenGL context by pointing the shared mainWindow and size globals
 * at a test window. Construction doesn't throw on a caught setup failure but stores a message in
 * error, so callers check ok() first. The free functions then act on whichever context is current.
 */
#include "test_window.h"

#include "gl/opengl.h"
#include "gl/render_context.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

#include <stdexcept>

namespace {
const char* const TEST_CLASS = "OrvalaTestWindowClass";
}

TestGLWindow::TestGLWindow(int clientWidth, int clientHeight)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = TEST_CLASS;
    RegisterClassExA(&windowClass);
    // WS_POPUP has no frame, so the client area equals the requested size.
    window = CreateWindowExA(0, TEST_CLASS, "Orvala Test", WS_POPUP, 0, 0, clientWidth, clientHeight,
                             nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        error = "CreateWindowExA failed";
        return;
    }
    mainWindow = window;
    windowWidth = clientWidth;
    windowHeight = clientHeight;
    try {
        createRenderingContext();
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    // Shown (without activation) so that reading back pixels is well defined.
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

TestGLWindow::~TestGLWindow()
{
    // Order matters: the context goes while its window still exists, and a class can't be
    // unregistered while a window uses it.
    releaseRenderingContext();
    if (window)
        DestroyWindow(window);
    mainWindow = nullptr;
    UnregisterClassA(TEST_CLASS, GetModuleHandleA(nullptr));
}

void readPixel(int x, int y, unsigned char rgba[4])
{
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

int liveShaderObjects()
{
    using IsObject = GLboolean(APIENTRY*)(GLuint);
    // Looked up once, on the first call, which needs a current context.
    static const IsObject isShader = procAddressAs<IsObject>(wglGetProcAddress("glIsShader"));
    static const IsObject isProgram = procAddressAs<IsObject>(wglGetProcAddress("glIsProgram"));
    int count = 0;
    // Zero never names an object, so probing covers 1 to 3999.
    for (GLuint name = 1; name < 4000; ++name)
        count += (isShader(name) ? 1 : 0) + (isProgram(name) ? 1 : 0);
    return count;
}
