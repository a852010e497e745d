// Looks at a running demo from outside, through the shared wineserver:
//   probe [class] [title]  prints "client X Y W H window X Y W H" of the
//   top-level window of that class and title (default "GLWindowClass",
//   "Orvala Demo"), or exits with 1 when there is none.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    const char* className = argc > 1 ? argv[1] : "GLWindowClass";
    const char* title = argc > 2 ? argv[2] : "Orvala Demo";
    HWND window = FindWindowA(className, title);
    if (!window)
        return 1;
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT outer;
    GetWindowRect(window, &outer);
    std::printf("client %ld %ld %ld %ld window %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom,
                outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    return 0;
}
