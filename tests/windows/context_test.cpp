// The rendering context on the real driver (llvmpipe under Wine).
#include "gl/WGL_ARB_multisample.h"
#include "gl/opengl.h"
#include "common/shared_state.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstdio>

// Exercises OpenGL start-up against a real driver, first the choice of a multisampled pixel
// format, then the rendering context that a TestGLWindow sets up. The two chooser tests look at
// what is left on the thread afterwards: a current context, a registered window class or a quit
// message. The two context tests build a window first and stop if it is not ok, since the GL calls
// after it need a current context. The results under test come back partly through shared globals
// such as msaaSamples, maxAnisotropy and enableVerticalSync, so they are read only after the
// window exists.
TEST(MultisampleChooser, LeavesNoContextNoClassAndNoQuitBehind)
{
    int pixelFormat = -1;
    int samples = -1;
    chooseMultisamplePixelFormat(pixelFormat, samples);
    std::printf("asked for up to 16 samples, got %d (format %d)\n", samples, pixelFormat);
    EXPECT_EQ(samples, 4); // this driver offers no 16- or 8-sample format
    EXPECT_NE(pixelFormat, 0);

    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), "DummyGLWindowClass", &info));
    // The filter WM_QUIT to WM_QUIT looks for a pending quit alone, and PM_NOREMOVE leaves the
    // queue as it was.
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(MultisampleChooser, HiddenWindowThatDiesInItsCreationPostsNoQuit)
{
    // A creation that fails after WM_CREATE still sends WM_DESTROY; the quit
    // message it once posted would end the demo's loop right after start-up.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // A STATIC window has its own class procedure, so WM_DESTROY is handed to the procedure under
    // test by a direct call.
    dummyGLWindowProc(window, WM_DESTROY, 0, 0);
    DestroyWindow(window);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(RenderingContext, MultisampledWithAnisotropyAndVerticalSyncOff)
{
    enableVerticalSync = true; // must be switched off by the context creation
    TestGLWindow window;
    ASSERT_TRUE(window.ok()) << window.error;

    ASSERT_NE(wglGetCurrentContext(), nullptr);
    int major = 0, minor = 0;
    getGLVersion(major, minor);
    std::printf("GL_VERSION %s\nGL_RENDERER %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("samples %d, anisotropy %d, sampler objects %d\n", msaaSamples, maxAnisotropy, haveSamplerObjects());
    EXPECT_TRUE(isGLVersionSupported(2, 0));
    EXPECT_TRUE(haveSamplerObjects()); // 4.5 has them in its core and names the extension
    EXPECT_EQ(msaaSamples, 4);
    EXPECT_EQ(maxAnisotropy, 16);
    EXPECT_FALSE(enableVerticalSync);

    GLint sampleBuffers = 0;
    glGetIntegerv(0x80A8 /* GL_SAMPLE_BUFFERS */, &sampleBuffers);
    EXPECT_EQ(sampleBuffers, 1);

    setVerticalSync(true);
    EXPECT_TRUE(enableVerticalSync);
    setVerticalSync(false);
    EXPECT_FALSE(enableVerticalSync);
}

TEST(RenderingContext, ClearsToTheRequestedColour)
{
    TestGLWindow window(64, 32);
    ASSERT_TRUE(window.ok()) << window.error;
    glViewport(0, 0, 64, 32);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char rgba[4] = {};
    readPixel(10, 10, rgba);
    // 0.3, 0.5 and 0.9 times 255 are 76.5, 127.5 and 229.5; the tolerance of 1 accepts rounding in
    // either direction.
    EXPECT_NEAR(rgba[0], 76, 1);
    EXPECT_NEAR(rgba[1], 127, 1);
    EXPECT_NEAR(rgba[2], 229, 1);
}
