// The multisample pixel format chosen through a hidden window.
#include "gl/WGL_ARB_multisample.h"

#include "gl/multisample_tries.h"
#include "gl/opengl.h"
#include "gl/render_context.h"

PfnChoosePixelFormatARB pfnChoosePixelFormatARB = nullptr;

namespace {
const char* const DUMMY_CLASS_NAME = "DummyGLWindowClass";

HWND dummyWindow = nullptr;
HDC dummyDC = nullptr;
HGLRC dummyContext = nullptr;

enum {
    WGL_DRAW_TO_WINDOW_ARB = 0x2001,
    WGL_ACCELERATION_ARB = 0x2003,
    WGL_DOUBLE_BUFFER_ARB = 0x2011,
    WGL_COLOR_BITS_ARB = 0x2014,
    WGL_ALPHA_BITS_ARB = 0x201B,
    WGL_DEPTH_BITS_ARB = 0x2022,
    WGL_STENCIL_BITS_ARB = 0x2023,
    WGL_FULL_ACCELERATION_ARB = 0x2027,
    WGL_SAMPLE_BUFFERS_ARB = 0x2041,
    WGL_SAMPLES_ARB = 0x2042,
};

// Loads the entry point on first use, where the hidden window's WGL string
// names WGL_ARB_pixel_format (read here, not kept: that context is
// temporary). A driver without it has none: then no format is offered (and
// nothing is called through what is no function), and the caller falls back
// to GDI's choice.
bool choosePixelFormatARB(HDC dc, const int* attributes, int* format, UINT* formatCount)
{
    if (!pfnChoosePixelFormatARB && featureOffered(PIXEL_FORMAT, 0, 0, wglExtensionsOf(dc)))
        pfnChoosePixelFormatARB = procAddressAs<PfnChoosePixelFormatARB>(lookUpEntryPoint("wglChoosePixelFormatARB"));
    if (!pfnChoosePixelFormatARB) {
        OutputDebugStringA("WGL_ARB_multisample: pfnChoosePixelFormatARB != 0 failed; no multisampling\n");
        return false;
    }
    return pfnChoosePixelFormatARB(dc, attributes, nullptr, 1, format, formatCount) == TRUE;
}
} // namespace

LRESULT CALLBACK dummyGLWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        dummyDC = GetDC(window);
        if (!dummyDC)
            return -1;
        break;
    case WM_DESTROY:
        // No quit message: this window lives inside the main window's start-up,
        // and a WM_QUIT left in the queue (as a creation that fails after
        // WM_CREATE would leave it) would end the demo's loop at once.
        releaseWindowContext(window, dummyDC, dummyContext);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool createDummyGLWindow()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = dummyGLWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = DUMMY_CLASS_NAME;
    if (!RegisterClassExA(&windowClass))
        return false;

    dummyWindow = CreateWindowExA(0, DUMMY_CLASS_NAME, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr,
                                  instance, nullptr);
    if (!dummyWindow)
        return false;

    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dummyDC, &descriptor);
    if (!SetPixelFormat(dummyDC, format, &descriptor))
        return false;

    dummyContext = wglCreateContext(dummyDC);
    if (!dummyContext)
        return false;
    return wglMakeCurrent(dummyDC, dummyContext) != FALSE;
}

void destroyDummyGLWindow()
{
    if (dummyWindow) {
        // WM_DESTROY, sent before DestroyWindow returns, releases the context and the DC.
        DestroyWindow(dummyWindow);
        dummyWindow = nullptr;
    }
    UnregisterClassA(DUMMY_CLASS_NAME, GetModuleHandleA(nullptr));
}

void chooseMultisamplePixelFormat(int& pixelFormat, int& samples)
{
    pixelFormat = 0;
    samples = 1;
    if (createDummyGLWindow()) {
        int attributes[] = {
            WGL_DRAW_TO_WINDOW_ARB, 1,
            WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
            WGL_COLOR_BITS_ARB, 24,
            WGL_ALPHA_BITS_ARB, 8,
            WGL_DEPTH_BITS_ARB, 24,
            WGL_STENCIL_BITS_ARB, 8,
            WGL_DOUBLE_BUFFER_ARB, 1,
            WGL_SAMPLE_BUFFERS_ARB, 1,
            WGL_SAMPLES_ARB, 0,
            0, 0,
        };
        int* sampleCountValue = &attributes[17];
        const MultisampleChoice choice = chooseHighestSampleCount([&](int count, int& format) {
            *sampleCountValue = count;
            UINT formatCount = 0;
            return choosePixelFormatARB(dummyDC, attributes, &format, &formatCount) && formatCount != 0;
        });
        pixelFormat = choice.pixelFormat;
        samples = choice.samples;
    }
    destroyDummyGLWindow();
}
