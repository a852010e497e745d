// The main window's procedure and full-screen switch on a real window: leaving
// full screen gives back the window's own rectangle, also when the window was
// minimised on the way; activating a minimised full-screen window brings it
// back; key repeats of Alt+Enter do not toggle.
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

#include <gtest/gtest.h>

// Found by argument-dependent lookup from inside GoogleTest: global, like RECT.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest prints both rectangles through this operator when an EXPECT_EQ on them fails; without
// it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {
void pumpMessages()
{
    MSG message;
    // PeekMessageA returns at once when the queue is empty, so the loop ends there; GetMessageA
    // would block the test. The null window takes in messages for every window of this thread.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The demo's own class record, with windowProc.
        const WNDCLASSEXA windowClass = mainWindowClass(GetModuleHandleA(nullptr));
        // The class is registered before the window is created from it, and TearDown unregisters
        // it so that the next test can register it again.
        RegisterClassExA(&windowClass);
        // The shared globals outlive a test, so the starting mode is set here and not assumed.
        isFullScreen = false;
        mainWindow = createMainWindow(windowClass);
        ASSERT_NE(mainWindow, nullptr);
        // The client size is kept as it was right after creation; expectWindowed later compares
        // the shared windowWidth and windowHeight with it.
        clientWidth = windowWidth;
        clientHeight = windowHeight;
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        pumpMessages();
        // The reference rectangle and style are taken after the messages of the first showing have
        // been handled, so they describe the settled window.
        windowed = windowRect();
        windowedStyle = GetWindowLongA(mainWindow, GWL_STYLE);
        // The screen starts at (0, 0), so its right and bottom edges are also the width and height
        // that expectFullScreen asks for.
        screen = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }

    void TearDown() override
    {
        // The order matters: Windows refuses to unregister a class while a window of it still
        // exists, and the pump clears what the destruction left in the queue before the next test
        // starts.
        DestroyWindow(mainWindow);
        pumpMessages();
        mainWindow = nullptr;
        isFullScreen = false;
        isActive = false;
        UnregisterClassA(mainWindowClass(GetModuleHandleA(nullptr)).lpszClassName, GetModuleHandleA(nullptr));
    }

    RECT windowRect() const
    {
        RECT rect;
        GetWindowRect(mainWindow, &rect);
        return rect;
    }

    void expectWindowed() const
    {
        EXPECT_FALSE(isFullScreen);
        // Checked apart from the rectangle, because the flag isFullScreen says nothing about
        // whether the window is minimised.
        EXPECT_FALSE(IsIconic(mainWindow));
        EXPECT_EQ(windowRect(), windowed);
        EXPECT_EQ(GetWindowLongA(mainWindow, GWL_STYLE), windowedStyle);
        EXPECT_EQ(windowWidth, clientWidth);
        EXPECT_EQ(windowHeight, clientHeight);
    }

    void expectFullScreen() const
    {
        EXPECT_TRUE(isFullScreen);
        EXPECT_FALSE(IsIconic(mainWindow));
        EXPECT_EQ(windowRect(), screen);
        EXPECT_EQ(windowWidth, screen.right);
        EXPECT_EQ(windowHeight, screen.bottom);
    }

    RECT windowed = {};
    RECT screen = {};
    LONG windowedStyle = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};
} // namespace

TEST_F(MainWindow, TheSavedRectangleIsNeverTheMinimisedWindows)
{
    ShowWindow(mainWindow, SW_MINIMIZE);
    pumpMessages();
    ASSERT_TRUE(IsIconic(mainWindow));
    // The first half enters full screen from the minimised state, where the window's current
    // rectangle is not the one to go back to. The second half leaves full screen from the
    // minimised state. Only the last check, against the rectangle from SetUp, shows that the right
    // one was saved.
    toggleFullScreen();
    pumpMessages();
    expectFullScreen();

    ShowWindow(mainWindow, SW_MINIMIZE);
    pumpMessages();
    ASSERT_TRUE(IsIconic(mainWindow));
    toggleFullScreen();
    pumpMessages();
    expectWindowed();
}

TEST_F(MainWindow, ActivatingTheMinimisedFullScreenWindowBringsItBack)
{
    toggleFullScreen();
    pumpMessages();
    expectFullScreen();

    // The message is sent directly, so the window procedure has handled it before SendMessageA
    // returns; losing activation in full screen is expected to minimise the window.
    SendMessageA(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    pumpMessages();
    EXPECT_TRUE(IsIconic(mainWindow));
    EXPECT_FALSE(isActive);

    // Activated while still minimised, as when another window closes.
    SendMessageA(mainWindow, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), 0);
    // The high word TRUE in the message just sent is how WM_ACTIVATE tells that the window is
    // minimised at that moment.
    pumpMessages();
    EXPECT_TRUE(isActive);
    expectFullScreen();

    toggleFullScreen();
    pumpMessages();
    expectWindowed();
}

TEST_F(MainWindow, AltEnterHeldDownTogglesOnce)
{
    // Bit 29 says that Alt is down and bit 30 that the key was already down before. 0x20000000 has
    // bit 29 alone, a fresh press; 0x60000000 has both, a repeat. The low word is the repeat count
    // 1.
    const LPARAM FIRST_PRESS = 0x201c0001, REPEAT = 0x601c0001; // Alt held, scan code 0x1c
    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, FIRST_PRESS);
    pumpMessages();
    expectFullScreen();
    // Five is odd on purpose of the check: if the repeats toggled too, there would be six toggles
    // in all and the window would end up windowed.
    for (int i = 0; i < 5; ++i)
        SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, REPEAT);
    pumpMessages();
    expectFullScreen();

    SendMessageA(mainWindow, WM_SYSKEYDOWN, VK_RETURN, FIRST_PRESS);
    pumpMessages();
    expectWindowed();
}
