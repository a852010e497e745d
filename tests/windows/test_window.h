// Support for the Windows tests: a hidden window with the program's real
// rendering context, current on the test thread.
#pragma once

#include <windows.h>

#include <string>

class TestGLWindow {
public:
    // Registers a test class, creates a hidden window as mainWindow and runs
    // createRenderingContext on it. ok() tells whether that succeeded.
    TestGLWindow(int clientWidth = 256, int clientHeight = 256);
    ~TestGLWindow();
    TestGLWindow(const TestGLWindow&) = delete;
    TestGLWindow& operator=(const TestGLWindow&) = delete;

    bool ok() const { return error.empty(); }
    HWND window = nullptr;
    std::string error;
};

// Reads one RGBA pixel of the back buffer (x, y from the bottom-left).
void readPixel(int x, int y, unsigned char rgba[4]);

// Shader and program objects alive among the first 4000 names, for tests
// that show a path leaves none behind.
int liveShaderObjects();
