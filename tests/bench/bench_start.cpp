/*
 * Starts and stops the demo for the bench programs, times them, and gets a drawn frame's pixels
 * out of the driver and into a file. Start-up leaves its results in shared globals: mainWindow,
 * and the windowWidth and windowHeight that createMainWindow measures and readBackBuffer takes as
 * its size. A successful start-up has to come before readBackBuffer, which needs the current GL
 * context. savePpm expects rows in the order in which readBackBuffer returns them.
 */
#include "bench_start.h"

#include "common/shared_state.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/scene.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

#include <cstdio>
#include <exception>

namespace {
// Turns an exception from the context set-up into false, so that startDemo can test it just like
// initApplication's result.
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
    // Registering fails while the class is still registered, so a second start needs a stopDemo
    // before it.
    if (!RegisterClassExA(&windowClass))
        return false;
    mainWindow = createMainWindow(windowClass);
    // Called before the handle is tested, so the callback also runs when no window was made.
    if (stepDone)
        stepDone("main window", nullptr);
    // Without a window neither set-up runs; with one, exactly one of them does.
    if (!mainWindow || !(contextOnly ? createContext() : initApplication()))
        return false;
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    return true;
}

bool startDemoForFrames(HINSTANCE instance)
{
    if (!startDemo(instance, nullptr)) {
        std::printf("start-up failed\n");
        return false;
    }
    SetForegroundWindow(mainWindow);
    return true;
}

double counterSeconds()
{
    // The frequency is fixed while the system runs, so it is queried once; zero means not yet
    // asked.
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    // 25,000,000 ticks at 10,000,000 a second give 2.5. The zero point is arbitrary, so only
    // differences between two calls mean anything.
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void stopDemo(HINSTANCE instance)
{
    // The scene goes first, while the context that its GL objects belong to still exists.
    cleanupScene();
    releaseRenderingContext();
    UnregisterClassA(mainWindowClass(instance).lpszClassName, instance);
}

namespace {
// Entry points of framebuffer objects (OpenGL 3.0), for the resolve below.
typedef void(APIENTRY* GenFramebuffersProc)(GLsizei, GLuint*);
typedef void(APIENTRY* BindFramebufferProc)(GLenum, GLuint);
typedef void(APIENTRY* GenRenderbuffersProc)(GLsizei, GLuint*);
typedef void(APIENTRY* BindRenderbufferProc)(GLenum, GLuint);
typedef void(APIENTRY* RenderbufferStorageProc)(GLenum, GLenum, GLsizei, GLsizei);
typedef void(APIENTRY* FramebufferRenderbufferProc)(GLenum, GLenum, GLenum, GLuint);
typedef void(APIENTRY* BlitFramebufferProc)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                            GLenum);
typedef void(APIENTRY* DeleteFramebuffersProc)(GLsizei, const GLuint*);
typedef void(APIENTRY* DeleteRenderbuffersProc)(GLsizei, const GLuint*);
const GLenum SAMPLE_BUFFERS = 0x80A8, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9, RENDERBUFFER = 0x8D41, COLOR_ATTACHMENT0 = 0x8CE0;

template <typename T> T entry(const char* name)
{
    // Needs a current context, and gives null for a function the driver lacks; the caller has to
    // test for that.
    return reinterpret_cast<T>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}
} // namespace

std::vector<unsigned char> readBackBuffer(bool resolved)
{
    // Widened before multiplying; a 683 x 384 window takes 786,816 bytes.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(windowWidth) * windowHeight * 3);
    // Rows must be packed: with the default alignment of 4, a 683-pixel row would take 2052 bytes
    // instead of 2049 and the read would run past the vector's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // llvmpipe reads a multisampled back buffer's first sample only: the
    // frame is resolved into a single-sampled buffer first, as presenting
    // it does, so that the outline's blend with the sky is read too.
    GLint sampleBuffers = 0;
    glGetIntegerv(SAMPLE_BUFFERS, &sampleBuffers);
    const auto genFramebuffers = entry<GenFramebuffersProc>("glGenFramebuffers");
    const auto bindFramebuffer = entry<BindFramebufferProc>("glBindFramebuffer");
    const auto genRenderbuffers = entry<GenRenderbuffersProc>("glGenRenderbuffers");
    const auto bindRenderbuffer = entry<BindRenderbufferProc>("glBindRenderbuffer");
    const auto renderbufferStorage = entry<RenderbufferStorageProc>("glRenderbufferStorage");
    const auto framebufferRenderbuffer = entry<FramebufferRenderbufferProc>("glFramebufferRenderbuffer");
    const auto blitFramebuffer = entry<BlitFramebufferProc>("glBlitFramebuffer");
    const auto deleteFramebuffers = entry<DeleteFramebuffersProc>("glDeleteFramebuffers");
    const auto deleteRenderbuffers = entry<DeleteRenderbuffersProc>("glDeleteRenderbuffers");
    // If a single entry point is missing, the plain read at the end serves instead.
    if (resolved && sampleBuffers > 0 && genFramebuffers && bindFramebuffer && genRenderbuffers && bindRenderbuffer &&
        renderbufferStorage && framebufferRenderbuffer && blitFramebuffer && deleteFramebuffers &&
        deleteRenderbuffers) {
        GLuint framebuffer = 0, colour = 0;
        genFramebuffers(1, &framebuffer);
        genRenderbuffers(1, &colour);
        bindRenderbuffer(RENDERBUFFER, colour);
        renderbufferStorage(RENDERBUFFER, GL_RGBA8, windowWidth, windowHeight);
        // Only the draw binding changes, so the blit still reads from the window's back buffer.
        bindFramebuffer(DRAW_FRAMEBUFFER, framebuffer);
        framebufferRenderbuffer(DRAW_FRAMEBUFFER, COLOR_ATTACHMENT0, RENDERBUFFER, colour);
        // Both rectangles have the same size, which GL demands when a blit resolves samples.
        blitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
        bindFramebuffer(READ_FRAMEBUFFER, framebuffer);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        // Window framebuffer bound again, so that later frames are drawn and read there.
        bindFramebuffer(READ_FRAMEBUFFER, 0);
        bindFramebuffer(DRAW_FRAMEBUFFER, 0);
        deleteFramebuffers(1, &framebuffer);
        bindRenderbuffer(RENDERBUFFER, 0);
        deleteRenderbuffers(1, &colour);
        return rgb;
    }
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void savePpm(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height)
{
    // Binary mode, since text mode on Windows would write each byte of value 10 as two bytes.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // At 683 x 384 the first row written starts at byte 383 * 2049 = 784,767.
    for (int row = height - 1; row >= 0; --row) // GL rows run bottom up
        std::fwrite(&rgb[static_cast<std::size_t>(row) * width * 3], 1, static_cast<std::size_t>(width) * 3, file);
    std::fclose(file);
}
