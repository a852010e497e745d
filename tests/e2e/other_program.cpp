// A second program on the demo's desktop, for the focus cases:
//   other_program box       shows a message box titled "Away", which takes
//                           the activation until it is dismissed
//   other_program activate  brings the demo's window to the foreground, as a
//                           task switcher or a taskbar button would
// Exits with 1 when there is no demo window to activate.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv)
{
    const char* action = argc > 1 ? argv[1] : "";
    if (std::strcmp(action, "box") == 0) {
        MessageBoxA(nullptr, "Another program has the focus.", "Away", MB_OK);
        return 0;
    }
    if (std::strcmp(action, "activate") == 0) {
        HWND window = FindWindowA("GLWindowClass", "Orvala Demo");
        return window && SetForegroundWindow(window) ? 0 : 1;
    }
    return 2;
}
