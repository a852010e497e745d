// The rendering context of the main window: made, and released.
#include "gl/render_context.h"

#include "gl/WGL_ARB_multisample.h"
#include "gl/opengl.h"
#include "common/shared_state.h"
#include "common/startup_steps.h"

#include <stdexcept>

// createRenderingContext() reads mainWindow, so it must hold a window before that call; the other
// two handles are filled in there and nulled again on release.
HWND mainWindow = nullptr;
HDC deviceContext = nullptr;
HGLRC renderContext = nullptr;

void createRenderingContext()
{
    deviceContext = GetDC(mainWindow);
    if (!deviceContext)
        throw std::runtime_error("GetDC() failed.");

    // GDI's fallback asks for less than the multisample list: colour and depth only.
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#if defined(_MSC_VER)
#pragma warning(suppress : 4996) // deprecated, but the composition flag depends on it
#endif
    if (!GetVersionExA(&version))
        throw std::runtime_error("GetVersionEx() failed.");
    // Major version 6 is Windows Vista, where desktop composition came in; the flag is left out
    // for earlier systems.
    if (version.dwMajorVersion >= 6)
        descriptor.dwFlags |= PFD_SUPPORT_COMPOSITION;

    int pixelFormat = 0;
    // A result of 0 means that no multisample format was found, and GDI then chooses from the
    // descriptor.
    chooseMultisamplePixelFormat(pixelFormat, msaaSamples);
    startupStepDone("hidden multisample window");
    if (pixelFormat == 0)
        pixelFormat = ChoosePixelFormat(deviceContext, &descriptor);

    // Windows lets a window's pixel format be set only once, so the choice must be final here. The
    // format number decides; the descriptor does not influence it.
    if (!SetPixelFormat(deviceContext, pixelFormat, &descriptor))
        throw std::runtime_error("SetPixelFormat() failed.");

    renderContext = wglCreateContext(deviceContext);
    if (!renderContext)
        throw std::runtime_error("wglCreateContext() failed.");
    if (!wglMakeCurrent(deviceContext, renderContext))
        throw std::runtime_error("wglMakeCurrent() failed.");

    // This and the queries below need the context made current just above.
    setVerticalSync(false);

    if (isExtensionSupported("GL_EXT_texture_filter_anisotropic"))
        glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    else
        maxAnisotropy = 1;
    startupStepDone("rendering context");
}

void releaseWindowContext(HWND window, HDC& dc, HGLRC& context)
{
    if (!dc)
        return;
    if (context) {
        // Unbinds the context before it is deleted; the DC must outlive both steps.
        wglMakeCurrent(dc, nullptr);
        wglDeleteContext(context);
        context = nullptr;
    }
    ReleaseDC(window, dc);
    // The null handle makes a repeated call return at the first check.
    dc = nullptr;
}

void releaseRenderingContext()
{
    releaseWindowContext(mainWindow, deviceContext, renderContext);
}
