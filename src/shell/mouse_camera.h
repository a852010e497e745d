// Mouse drags that track, dolly and orbit the camera.
#pragma once

#include <windows.h>

// Acts on mouse-button, mouse-move and capture-change messages; ignores every
// other message.
void handleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, HWND window);
